/*
 * Runs a screen's life cycle, its controls, its input and its animation clock. Controls sit in one
 * flat list and name their parent by id, so visibility and absolute position come from walking up
 * those ids. Taps, touches, text and the return key go through target, which finds the screen in
 * the child tree that holds the id. Appearance events, layout and clock ticks reach the screen
 * first and then its children. Presenting and dismissing are handed to the shared KVPresenter.
 */
#include "UI/KVScreen.h"

#include <algorithm>

#include "UI/KVPresenter.h"
#include "UI/KVUiLog.h"

namespace kv {

KVScreen::KVScreen(std::string name) : name_(std::move(name)) {}

KVScreen::~KVScreen() = default;

void KVScreen::loadViewIfNeeded() {
  if (loaded_) return;
  // Set before the hook runs, so a layout or setFrame call made inside viewDidLoad does not load
  // the view a second time.
  loaded_ = true;
  viewDidLoad();
}

void KVScreen::setFrame(const KVRect& frame) {
  frame_ = frame;
  if (loaded_) layout();
}

void KVScreen::layout() {
  loadViewIfNeeded();
  viewWillLayoutSubviews();
  for (auto& child : children_) {
    // Written directly, because setFrame would lay out a loaded child and the next line would do
    // it again.
    child->frame_ = {0, 0, frame_.width, frame_.height};
    child->layout();
  }
}

void KVScreen::sendWillAppear() {
  loadViewIfNeeded();
  layout();
  viewWillAppear();
  for (auto& child : children_) child->sendWillAppear();
}

void KVScreen::sendDidAppear() {
  // Changed ahead of the hook, so isAppeared() is already true inside viewDidAppear and already
  // false inside viewDidDisappear.
  appeared_ = true;
  viewDidAppear();
  for (auto& child : children_) child->sendDidAppear();
}

void KVScreen::sendWillDisappear() {
  viewWillDisappear();
  for (auto& child : children_) child->sendWillDisappear();
}

void KVScreen::sendDidDisappear() {
  appeared_ = false;
  viewDidDisappear();
  for (auto& child : children_) child->sendDidDisappear();
}

KVControl& KVScreen::addControl(KVControl control) {
  // Each control is its own heap object, so references and pointers to it stay valid when the
  // vector grows. Ids are not checked for duplicates; a lookup finds the one added first.
  controls_.push_back(std::make_unique<KVControl>(std::move(control)));
  return *controls_.back();
}

KVControl* KVScreen::control(const std::string& id) {
  for (auto& c : controls_)
    if (c->id == id) return c.get();
  return nullptr;
}

const KVControl* KVScreen::control(const std::string& id) const {
  for (auto& c : controls_)
    if (c->id == id) return c.get();
  return nullptr;
}

std::vector<const KVControl*> KVScreen::controls() const {
  std::vector<const KVControl*> all;
  for (auto& c : controls_) all.push_back(c.get());
  return all;
}

KVControl* KVScreen::controlWithTag(int tag) {
  for (auto& c : controls_)
    if (c->tag == tag) return c.get();
  return nullptr;
}

std::vector<KVControl*> KVScreen::subviews(const std::string& parent) {
  std::vector<KVControl*> direct;
  for (auto& c : controls_)
    if (c->parent == parent) direct.push_back(c.get());
  return direct;
}

bool KVScreen::isShown(const std::string& id) const {
  const KVControl* c = control(id);
  // The depth limit ends the walk when parent ids form a loop. That case, like a parent id that
  // names no control, counts as not shown.
  for (int depth = 0; c && depth < 32; ++depth) {
    if (c->hidden) return false;
    if (c->parent.empty()) return true;
    c = control(c->parent);
  }
  return false;
}

KVRect KVScreen::absoluteFrame(const std::string& id) const {
  const KVControl* c = control(id);
  if (!c) return {};
  KVRect r = c->frame;
  for (int depth = 0; !c->parent.empty() && depth < 32; ++depth) {
    c = control(c->parent);
    if (!c) break;
    r.x += c->frame.x;
    // Scrolling moves content up: a control at y 50 inside a scroll view at y 100 with scrollY 30
    // lands at 120.
    r.y += c->frame.y - c->scrollY;
  }
  return r;
}

KVScreen* KVScreen::owner(const std::string& id) {
  if (control(id)) return this;
  for (auto& child : children_)
    if (KVScreen* s = child->owner(id)) return s;
  return nullptr;
}

bool KVScreen::inputBlocked() const {
  // An overlay blocks its own screen and the children below it, while one on a child leaves the
  // parent's own controls usable.
  for (const KVScreen* s = this; s; s = s->parent_)
    if (s->progress_.shown) return true;
  return false;
}

std::pair<std::shared_ptr<KVScreen>, KVControl*> KVScreen::target(const std::string& id, bool editable) {
  // The control exists, shows, is enabled (and takes text if asked) and nothing blocks it.
  KVScreen* screen = owner(id);
  if (!screen || screen->inputBlocked()) return {nullptr, nullptr};
  KVControl* c = screen->control(id);
  if (!c || !c->enabled || !screen->isShown(id) || (editable && !c->editable)) return {nullptr, nullptr};
  // The shared pointer keeps the screen alive while the caller runs a handler, even one that
  // dismisses it. The screen must therefore be owned by a shared_ptr.
  return {screen->shared_from_this(), c};
}

bool KVScreen::tap(const std::string& id) {
  // A touch released inside went down first.
  if (!touchDown(id)) return false;
  // The control is looked up again here, so a press handler that hides or disables it stops onTap.
  // The result is still true because the press was accepted.
  touchUpInside(id);
  return true;
}

bool KVScreen::touchDown(const std::string& id) {
  auto [screen, c] = target(id, false);
  if (!c) return false;
  // Runs a copy, so a handler that assigns a new onTouchDown does not destroy the function being
  // executed.
  std::function<void()> down = c->onTouchDown;
  if (down) down();
  return true;
}

bool KVScreen::touchUpInside(const std::string& id) {
  auto [screen, c] = target(id, false);
  if (!c) return false;
  std::function<void()> up = c->onTap;
  // Focus moves before the tap handler runs, so the field edited before has had its end event by
  // then.
  if (c->editable) screen->beginEditing(id);
  if (up) up();
  return true;
}

bool KVScreen::setText(const std::string& id, const std::string& text) {
  auto [screen, c] = target(id, true);
  if (!c) return false;
  screen->beginEditing(id);
  c->text = text;
  return true;
}

bool KVScreen::returnKey(const std::string& id) {
  auto [screen, c] = target(id, true);
  if (!c) return false;
  std::function<bool()> handler = c->onReturn;
  // A handler takes over completely: it decides the answer, and editing goes on unless it ends it.
  if (handler) return handler();
  screen->endEditing();
  return true;
}

bool KVScreen::tapBackground() {
  if (inputBlocked()) return false;
  auto keep = shared_from_this();
  if (onBackgroundTap) onBackgroundTap();
  return true;
}

bool KVScreen::beginEditing(const std::string& id) {
  KVControl* c = control(id);
  if (!c || !c->editable) return false;
  if (editing_ == id) return true;
  // The old field gets its end event before the new one gets its begin event. Focusing the current
  // field again sends neither.
  endEditing();
  editing_ = id;
  textFieldDidBeginEditing(id);
  return true;
}

void KVScreen::endEditing() {
  if (editing_.empty()) return;
  std::string was = editing_;
  // Cleared before the hook, so a nested endEditing returns at once instead of sending the event
  // twice.
  editing_.clear();
  textFieldDidEndEditing(was);
}

void KVScreen::advanceAnimations(double seconds) {
  clock_ += seconds;
  for (auto& child : children_) child->advanceAnimations(seconds);
}

void KVScreen::animateSubviewsFading(const std::string& parent) {
  for (KVControl* c : subviews(parent)) {
    KVFadeBounceRun fade;
    fade.control = c->id;
    fade.spec = KVUtilities::fadeBounce();
    fade.start = clock_;
    // Keeps one run per control; with two, displayAlpha would multiply both fades together.
    fades_.erase(std::remove_if(fades_.begin(), fades_.end(),
                                [&](const KVFadeBounceRun& f) { return f.control == c->id; }),
                 fades_.end());
    fades_.push_back(fade);
  }
}

void KVScreen::shake() {
  KVShakeRun s;
  s.spec = KVUtilities::shakeAnimation();
  s.start = clock_;
  shakes_.push_back(s);
}

float KVScreen::shakeOffset() const {
  float dx = 0;
  // Overlapping shakes add their offsets.
  for (const auto& s : shakes_) dx += s.offset(clock_);
  return dx;
}

float KVScreen::displayAlpha(const std::string& id) const {
  const KVControl* c = control(id);
  if (!c) return 0;
  float alpha = c->alpha;
  // The fade scales the control's own alpha: 0.5 at a fade of 0.5 shows as 0.25.
  for (const auto& f : fades_)
    if (f.control == id) alpha *= f.fade(clock_);
  return alpha;
}

float KVScreen::displayScale(const std::string& id) const {
  for (const auto& f : fades_)
    if (f.control == id) return f.scale(clock_);
  return 1;
}

KVScreen* KVScreen::presentingScreen() const { return KVPresenter::shared().presentingOf(*this); }

std::shared_ptr<KVScreen> KVScreen::presentedScreen() const { return KVPresenter::shared().presentedBy(*this); }

bool KVScreen::present(std::shared_ptr<KVScreen> screen, KVPresentation how, bool animated,
                       std::function<void()> completion) {
  return KVPresenter::shared().present(*this, std::move(screen), how, animated, std::move(completion));
}

void KVScreen::dismiss(bool animated, std::function<void()> completion) {
  // Holds the screen until the call returns, in case the dismissal releases its last other owner.
  auto keep = shared_from_this();
  if (auto above = presentedScreen()) {
    KVPresenter::shared().dismiss(*above, animated, std::move(completion));
  } else if (parent_) {
    parent_->dismiss(animated, std::move(completion));
  } else {
    KVPresenter::shared().dismiss(*this, animated, std::move(completion));
  }
}

void KVScreen::addChild(std::shared_ptr<KVScreen> child) {
  child->parent_ = this;
  children_.push_back(child);
  child->frame_ = {0, 0, frame_.width, frame_.height};
  // With the parent not yet loaded, the child waits for the parent's first layout, which also
  // loads it.
  if (loaded_) child->layout();
}

}  // namespace kv
