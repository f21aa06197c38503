/*
 * Keeps the presented screens in one vector, the host's at index 0 and the topmost last, and turns
 * changes to it into appearance events. Position is the only link between screens: the neighbour
 * below is the presenting one, and a child screen counts as the stacked screen that holds it.
 * present and dismiss change the stack before they send events, then rearrange the banners and run
 * the completion last, so handlers already see the new stack. tick measures the clock and feeds
 * advance, which drives banners and animations.
 */
#include "UI/KVPresenter.h"

#include <algorithm>
#include <mutex>

#include "Platform/KVPlatform.h"

#include "UI/KVUiLog.h"

namespace kv {

namespace {
std::unique_ptr<KVPresenter>& instance() {
  static std::unique_ptr<KVPresenter> presenter;
  return presenter;
}

// The screen of the stack that holds a child screen.
const KVScreen* stackedAncestor(const KVScreen& screen) {
  const KVScreen* s = &screen;
  while (s->parentScreen()) s = s->parentScreen();
  return s;
}
}  // namespace

KVPresenter::KVPresenter() {
  banners_.setPlaceOf([this](const KVBanner& banner) -> const void* { return bannerScreen(banner); });
}

KVPresenter& KVPresenter::shared() {
  static std::once_flag hookOnce;
  // The hook is registered once per process, while the presenter can be made again: after a
  // platform reset the next call of shared builds a fresh one. A reference taken before the reset
  // must not be used afterwards.
  std::call_once(hookOnce, [] { Platform::addResetHook([] { instance().reset(); }); });
  if (!instance()) instance().reset(new KVPresenter());
  return *instance();
}

void KVPresenter::resetForTesting() { instance().reset(new KVPresenter()); }

void KVPresenter::setHostSize(KVSize size) {
  hostSize_ = size;
  for (auto& screen : stack_) screen->setFrame(frameFor(screen->presentation().style));
}

// A sheet is 540 x 620, cut down to the host's size and centred. On a 960 x 640 host that gives x
// = 210 and y = 10; on a host 320 wide the width becomes 320 and x is 0.
KVRect KVPresenter::frameFor(KVPresentationStyle style) const {
  if (style == KVPresentationStyle::FullScreen) return {0, 0, hostSize_.width, hostSize_.height};
  float w = std::min(540.0f, hostSize_.width);
  float h = std::min(620.0f, hostSize_.height);
  return {(hostSize_.width - w) / 2, (hostSize_.height - h) / 2, w, h};
}

void KVPresenter::setRoot(std::shared_ptr<KVScreen> root) {
  while (stack_.size() > 0) {
    // The local reference keeps the screen alive through its last events, which it receives after
    // it has left the stack. Screens go from the top down.
    auto screen = stack_.back();
    stack_.pop_back();
    if (screen->isAppeared()) {
      screen->sendWillDisappear();
      screen->sendDidDisappear();
    }
  }
  // A null root leaves the stack empty, and present then refuses every screen.
  if (!root) return;
  stack_.push_back(root);
  root->presentation_ = KVPresentation{};
  root->setFrame(frameFor(KVPresentationStyle::FullScreen));
  root->loadViewIfNeeded();
  root->sendWillAppear();
  root->sendDidAppear();
}

std::shared_ptr<KVScreen> KVPresenter::root() const { return stack_.empty() ? nullptr : stack_.front(); }

std::shared_ptr<KVScreen> KVPresenter::top() const { return stack_.empty() ? nullptr : stack_.back(); }

int KVPresenter::indexOf(const KVScreen& screen) const {
  const KVScreen* s = stackedAncestor(screen);
  for (size_t i = 0; i < stack_.size(); ++i)
    if (stack_[i].get() == s) return static_cast<int>(i);
  return -1;
}

// The root has nothing beneath it and a child screen is never presented itself, so both give null.
// presentedBy differs: it answers for a child through the stacked screen that holds it.
KVScreen* KVPresenter::presentingOf(const KVScreen& screen) const {
  if (screen.parentScreen()) return nullptr;
  int i = indexOf(screen);
  return i > 0 ? stack_[static_cast<size_t>(i - 1)].get() : nullptr;
}

std::shared_ptr<KVScreen> KVPresenter::presentedBy(const KVScreen& screen) const {
  int i = indexOf(screen);
  if (i < 0 || static_cast<size_t>(i + 1) >= stack_.size()) return nullptr;
  return stack_[static_cast<size_t>(i + 1)];
}

// Only the topmost screen, or a child of it, can present. A refusal returns false and does not run
// the completion.
bool KVPresenter::present(KVScreen& from, std::shared_ptr<KVScreen> screen, KVPresentation how,
                          bool animated, std::function<void()> completion) {
  int i = indexOf(from);
  if (!screen || i < 0) {
    uiLog("cannot present " + (screen ? screen->name() : std::string("nothing")) + ": " + from.name() +
          " is not on screen");
    return false;
  }
  if (static_cast<size_t>(i + 1) < stack_.size()) {
    uiLog("cannot present " + screen->name() + ": " + stack_[static_cast<size_t>(i)]->name() +
          " already presents " + stack_[static_cast<size_t>(i + 1)]->name());
    return false;
  }
  std::shared_ptr<KVScreen> beneath = stack_[static_cast<size_t>(i)];
  bool covers = how.style == KVPresentationStyle::FullScreen;
  screen->presentation_ = how;
  // The frame comes before the view loads, because viewDidLoad of a screen sizes its controls from
  // it.
  screen->setFrame(frameFor(how.style));
  screen->loadViewIfNeeded();
  stack_.push_back(screen);
  events_.push_back("present " + screen->name() + (animated ? " animated" : ""));
  if (covers) beneath->sendWillDisappear();
  screen->sendWillAppear();
  screen->sendDidAppear();
  if (covers) beneath->sendDidDisappear();
  banners_.arrange();
  if (completion) completion();
  return true;
}

void KVPresenter::dismiss(KVScreen& screen, bool animated, std::function<void()> completion) {
  int i = indexOf(screen);
  // The root cannot be dismissed, and a screen that is not stacked has nothing to leave. The
  // completion runs all the same, unlike after a refused presentation.
  if (i <= 0) {
    if (completion) completion();
    return;
  }
  // Keep every screen alive until its events have run.
  std::vector<std::shared_ptr<KVScreen>> leaving(stack_.begin() + i, stack_.end());
  stack_.erase(stack_.begin() + i, stack_.end());
  std::shared_ptr<KVScreen> beneath = stack_.back();
  // Read before any event is sent: the screen beneath is still appeared under a form sheet, but
  // not under a full-screen one.
  bool uncovers = !beneath->isAppeared();
  // Topmost first: with host, A and B stacked, dismissing A records B and then A.
  for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
    (*it)->lastDismissAnimated_ = animated;
    events_.push_back("dismiss " + (*it)->name() + (animated ? " animated" : ""));
  }
  // A screen that a full-screen one had covered has already disappeared, so it gets no second pair
  // of events.
  for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
    if ((*it)->isAppeared()) (*it)->sendWillDisappear();
  // The screen beneath is laid out again, whether it shows again or showed all
  // along under a form sheet: what happened above may have changed it.
  if (uncovers)
    beneath->sendWillAppear();
  else
    beneath->layout();
  for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
    if ((*it)->isAppeared()) (*it)->sendDidDisappear();
  if (uncovers) beneath->sendDidAppear();
  banners_.arrange();
  if (completion) completion();
}

KVRect KVPresenter::windowFrame(const KVScreen& screen) const {
  KVRect frame = screen.frame();
  for (const KVScreen* p = screen.parentScreen(); p; p = p->parentScreen()) {
    frame.x += p->frame().x;
    frame.y += p->frame().y;
  }
  return frame;
}

void KVPresenter::layoutStack() {
  // Walks a copy, since a layout may present or dismiss a screen and so change the vector during
  // the loop; the copy also keeps each screen alive. advance does the same.
  std::vector<std::shared_ptr<KVScreen>> screens = stack_;
  for (auto& screen : screens) screen->layout();
}

const KVScreen* KVPresenter::bannerScreen(const KVBanner& banner) const {
  if (stack_.empty()) return nullptr;
  std::shared_ptr<const KVScreen> owner = banner.owner.lock();
  if (owner) {
    int i = indexOf(*owner);
    if (i >= 0 && owner->isAppeared()) return stack_[static_cast<size_t>(i)].get();
  }
  return stack_.front().get();
}

double KVPresenter::tick() {
  const double now = Platform::current().clock().monotonic();
  // The first tick counts as 0 seconds and a clock that steps back is held at 0. Ticks at 5.00 and
  // 5.25 return 0 and 0.25.
  const double elapsed = lastTick_ ? std::max(0.0, now - *lastTick_) : 0.0;
  lastTick_ = now;
  advance(elapsed);
  return elapsed;
}

void KVPresenter::advance(double seconds) {
  banners_.advance(static_cast<float>(seconds));
  std::vector<std::shared_ptr<KVScreen>> screens = stack_;
  for (auto& screen : screens) screen->advanceAnimations(seconds);
}

}  // namespace kv
