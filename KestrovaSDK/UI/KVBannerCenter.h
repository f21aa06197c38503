#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv {

enum class KVBannerKind { Message, Warning, Error, Success };

const char* bannerKindName(KVBannerKind kind);

// One in-app banner, shown at the bottom of the screen it names for an automatic
// time, dismissable by the user; it may carry one button.
struct KVBanner {
  int id = 0;
  KVBannerKind kind = KVBannerKind::Message;
  std::string screen;  // name of the screen it shows in
  std::string title;
  std::string subtitle;
  std::string buttonTitle;
  std::function<void()> buttonAction;
  float duration = 0;  // seconds on screen
  float remaining = 0;
  bool dismissable = true;
};

// The banners of every screen: the ones showing and every one shown so far.
class KVBannerCenter {
 public:
  // Shows a banner for its automatic time; returns its id.
  int show(const std::string& screen, KVBannerKind kind, const std::string& title,
           const std::string& subtitle = "", const std::string& buttonTitle = "",
           std::function<void()> buttonAction = nullptr);

  const std::vector<KVBanner>& showing() const { return showing_; }
  // Every banner shown since the last clear, oldest first (without their buttons' actions).
  const std::vector<KVBanner>& history() const { return history_; }
  const KVBanner* last() const { return history_.empty() ? nullptr : &history_.back(); }

  // Time passes: banners whose time is up go.
  void advance(float seconds);
  // The user closes a banner; false when it is not showing.
  bool dismiss(int id);
  // The user presses a banner's button: its action runs and the banner goes.
  bool pressButton(int id);
  void clear();

  // The automatic display time: long enough to read the texts.
  static float automaticDuration(const std::string& title, const std::string& subtitle);

 private:
  std::vector<KVBanner> showing_;
  std::vector<KVBanner> history_;
  int nextId_ = 1;
};

}  // namespace kv
