#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/KVBannerCenter.h"
#include "UI/KVGeometry.h"
#include "UI/KVScreen.h"

namespace kv {

// The stack of presented screens over the host's own screen, for the whole
// process. A full-screen presentation covers the screen beneath (which then
// disappears); a form sheet lies over it in the middle of the host's screen and
// leaves it showing. Presentations and dismissals complete at once, animated or
// not: the appearance events, then the completion.
class KVPresenter {
 public:
  static KVPresenter& shared();
  static void resetForTesting();

  // The size of the host's screen, in points (960 x 640 unless the host says otherwise).
  void setHostSize(KVSize size);
  KVSize hostSize() const { return hostSize_; }
  // The frame a presented screen takes.
  KVRect frameFor(KVPresentationStyle style) const;

  // The host's screen at the bottom of the stack; it appears at once. Replaces
  // whatever was stacked.
  void setRoot(std::shared_ptr<KVScreen> root);
  std::shared_ptr<KVScreen> root() const;
  std::shared_ptr<KVScreen> top() const;
  const std::vector<std::shared_ptr<KVScreen>>& stack() const { return stack_; }

  bool present(KVScreen& from, std::shared_ptr<KVScreen> screen, KVPresentation how, bool animated,
               std::function<void()> completion);
  // Takes the screen and every one above it off the stack.
  void dismiss(KVScreen& screen, bool animated, std::function<void()> completion);

  KVScreen* presentingOf(const KVScreen& screen) const;
  std::shared_ptr<KVScreen> presentedBy(const KVScreen& screen) const;
  // A screen's frame in the host's window (a child screen's inside its parent's).
  KVRect windowFrame(const KVScreen& screen) const;
  // A layout pass of every stacked screen, for a change the screens cannot see
  // (a host that logs a user in or out by itself).
  void layoutStack();

  KVBannerCenter& banners() { return banners_; }
  // The stacked screen a banner shows in: the one that raised it (or holds it as
  // a child) while it is on screen and not covered, otherwise the host's screen.
  const KVScreen* bannerScreen(const KVBanner& banner) const;

  // Time passes for the banners and every stacked screen's animations.
  void advance(double seconds);
  // Lets pass the time of the platform's monotonic clock since the last tick
  // (none on the first): hosts that draw frames tick once a frame, so the
  // animations and banners keep to the real clock at any frame rate. Returns
  // the seconds that passed.
  double tick();

  // "present NAME", "dismiss NAME" lines, in order, for the tests and the text host.
  const std::vector<std::string>& events() const { return events_; }

 private:
  KVPresenter();
  int indexOf(const KVScreen& screen) const;

  KVSize hostSize_{960, 640};
  std::vector<std::shared_ptr<KVScreen>> stack_;
  KVBannerCenter banners_;
  std::vector<std::string> events_;
  std::optional<double> lastTick_;
};

}  // namespace kv
