#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/KVAnimation.h"
#include "UI/KVControl.h"
#include "UI/KVGeometry.h"
#include "UI/KVProgressOverlay.h"

namespace kv {

class KVPresenter;

enum class KVPresentationStyle { FullScreen, FormSheet };
enum class KVTransition { CoverVertical, CrossDissolve };

struct KVPresentation {
  KVPresentationStyle style = KVPresentationStyle::FullScreen;
  KVTransition transition = KVTransition::CoverVertical;
  bool modalInPopover = false;
};

// The view-model of one screen of the client: its controls, looks, progress
// overlay and animations, its place among the presented screens, and the
// appearance events a view controller receives. Input reaches it through tap,
// touchDown, setText and returnKey by control id; each answers false when the
// input was refused (overlay showing, control hidden, disabled or missing).
class KVScreen : public std::enable_shared_from_this<KVScreen> {
 public:
  explicit KVScreen(std::string name);
  virtual ~KVScreen();
  KVScreen(const KVScreen&) = delete;
  KVScreen& operator=(const KVScreen&) = delete;

  const std::string& name() const { return name_; }

  // The view: built on first need (viewDidLoad), laid out on every frame change.
  void loadViewIfNeeded();
  bool isViewLoaded() const { return loaded_; }
  void setFrame(const KVRect& frame);
  const KVRect& frame() const { return frame_; }
  KVSize size() const { return {frame_.width, frame_.height}; }
  void layout();
  // Between its appearance and its disappearance.
  bool isAppeared() const { return appeared_; }

  // Appearance events, sent by the presenter (and passed on to child screens).
  void sendWillAppear();
  void sendDidAppear();
  void sendWillDisappear();
  void sendDidDisappear();

  // Controls.
  KVControl& addControl(KVControl control);
  KVControl* control(const std::string& id);
  const KVControl* control(const std::string& id) const;
  std::vector<const KVControl*> controls() const;
  KVControl* controlWithTag(int tag);
  // The control and every parent of it are shown.
  bool isShown(const std::string& id) const;
  // The frame in the screen's own coordinates.
  KVRect absoluteFrame(const std::string& id) const;
  // Direct subviews of the screen's view (or of the control `parent`), in order.
  std::vector<KVControl*> subviews(const std::string& parent = "");

  // Looks of the view itself.
  std::optional<KVColor> backgroundColor;
  std::optional<KVColor> borderColor;
  float borderWidth = 0;
  std::string title;
  std::optional<KVColor> titleColor;

  // Input. Child screens receive what their parent does not hold itself.
  bool tap(const std::string& id);
  bool touchDown(const std::string& id);
  // The second half of a tap, for renderers that see the press and the release apart.
  bool touchUpInside(const std::string& id);
  bool setText(const std::string& id, const std::string& text);
  bool returnKey(const std::string& id);
  // A tap on the view outside every control.
  bool tapBackground();
  // Focus of text entry.
  const std::string& editingField() const { return editing_; }
  bool beginEditing(const std::string& id);
  void endEditing();
  // Whether input to this screen is refused now.
  bool inputBlocked() const;

  KVProgressOverlay& progress() { return progress_; }
  const KVProgressOverlay& progress() const { return progress_; }

  // Animations, on the screen's own clock (seconds, advanced by the host's frames).
  void advanceAnimations(double seconds);
  double animationClock() const { return clock_; }
  // Every direct subview of the view (or of the control `parent`) fades and
  // bounces in at a random moment.
  void animateSubviewsFading(const std::string& parent = "");
  void shake();
  const std::vector<KVFadeBounceRun>& fades() const { return fades_; }
  const std::vector<KVShakeRun>& shakes() const { return shakes_; }
  float shakeOffset() const;
  // The slideshow of a picture view (made on first use).
  KVPanZoom& slideshow(const std::string& id) { return slideshows_[id]; }
  const KVPanZoom* findSlideshow(const std::string& id) const {
    auto it = slideshows_.find(id);
    return it == slideshows_.end() ? nullptr : &it->second;
  }
  float displayAlpha(const std::string& id) const;
  float displayScale(const std::string& id) const;

  // Presentation among screens.
  KVScreen* presentingScreen() const;
  std::shared_ptr<KVScreen> presentedScreen() const;
  // Presents a screen above this one (or above the screen holding this child).
  // False, with a log line, when this screen presents one already.
  bool present(std::shared_ptr<KVScreen> screen, KVPresentation how, bool animated,
               std::function<void()> completion = nullptr);
  // Dismisses the screen this one presents, or else this screen itself (a child
  // screen asks its parent).
  void dismiss(bool animated, std::function<void()> completion = nullptr);
  // How this screen was presented, and whether that dismissal was animated.
  const KVPresentation& presentation() const { return presentation_; }
  bool lastDismissalAnimated() const { return lastDismissAnimated_; }

  // Child screens fill their parent's bounds.
  void addChild(std::shared_ptr<KVScreen> child);
  const std::vector<std::shared_ptr<KVScreen>>& children() const { return children_; }
  KVScreen* parentScreen() const { return parent_; }

 protected:
  virtual void viewDidLoad() {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewWillAppear() {}
  virtual void viewDidAppear() {}
  virtual void viewWillDisappear() {}
  virtual void viewDidDisappear() {}
  virtual void textFieldDidBeginEditing(const std::string& id) {}
  virtual void textFieldDidEndEditing(const std::string& id) {}
  // Run when the background is tapped; nothing by default.
  std::function<void()> onBackgroundTap;

 private:
  friend class KVPresenter;
  KVScreen* owner(const std::string& id);
  std::pair<std::shared_ptr<KVScreen>, KVControl*> target(const std::string& id, bool editable);

  std::string name_;
  bool loaded_ = false;
  bool appeared_ = false;
  KVRect frame_;
  std::vector<std::unique_ptr<KVControl>> controls_;
  std::string editing_;
  KVProgressOverlay progress_;
  double clock_ = 0;
  std::vector<KVFadeBounceRun> fades_;
  std::vector<KVShakeRun> shakes_;
  std::map<std::string, KVPanZoom> slideshows_;
  KVPresentation presentation_;
  bool lastDismissAnimated_ = false;
  std::vector<std::shared_ptr<KVScreen>> children_;
  KVScreen* parent_ = nullptr;
};

}  // namespace kv
