#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Model/KVColor.h"

namespace kv {

class KVScreen;

enum class KVBannerKind { Message, Warning, Error, Success };

const char* bannerKindName(KVBannerKind kind);
// The opaque colour a banner of each kind is drawn in, and the colour of its
// texts (readable on every one of them).
KVColor bannerBackground(KVBannerKind kind);
KVColor bannerTextColor();

// One in-app banner, shown at the bottom of the screen that raised it for an
// automatic time, dismissable by the user; it may carry one button.
struct KVBanner {
  int id = 0;
  KVBannerKind kind = KVBannerKind::Message;
  std::string screen;                   // name of the screen that raised it
  std::weak_ptr<const KVScreen> owner;  // that screen, while it lives
  std::string title;
  std::string subtitle;
  std::string buttonTitle;
  std::function<void()> buttonAction;
  float duration = 0;  // seconds on screen
  float remaining = 0;
  bool dismissable = true;
  // Waiting for room in its place: not drawn, and its time has not begun.
  bool queued = false;
};

// The banners of every screen: the ones showing or waiting their turn, and every
// one shown so far. Banners of one place (as the place function tells; without
// one, all banners share one place) stack, at most MAX_STACKED at a time, oldest
// at the bottom; later ones wait until one of those has gone.
class KVBannerCenter {
 public:
  static constexpr size_t MAX_STACKED = 3;
  using PlaceOf = std::function<const void*(const KVBanner&)>;

  // Shows a banner in a screen for its automatic time; returns its id.
  int show(const KVScreen& screen, KVBannerKind kind, const std::string& title, const std::string& subtitle = "",
           const std::string& buttonTitle = "", std::function<void()> buttonAction = nullptr);
  // The same for a screen known by name only.
  int show(const std::string& screen, KVBannerKind kind, const std::string& title,
           const std::string& subtitle = "", const std::string& buttonTitle = "",
           std::function<void()> buttonAction = nullptr);

  void setPlaceOf(PlaceOf placeOf) { placeOf_ = std::move(placeOf); }

  // The banners showing and those waiting (queued), oldest first.
  const std::vector<KVBanner>& showing() const { return showing_; }
  // Every banner shown since the last clear, oldest first (without their buttons' actions).
  const std::vector<KVBanner>& history() const { return history_; }
  const KVBanner* last() const { return history_.empty() ? nullptr : &history_.back(); }

  // Decides again which banners have room and which wait (places change as
  // screens come and go).
  void arrange();
  // Time passes for the banners on screen: those whose time is up go, and
  // waiting ones take their places.
  void advance(float seconds);
  // The user closes a banner; false when it is not on screen.
  bool dismiss(int id);
  // The user presses a banner's button: its action runs and the banner goes.
  bool pressButton(int id);
  void clear();

  // The automatic display time: long enough to read the texts.
  static float automaticDuration(const std::string& title, const std::string& subtitle);

 private:
  int add(KVBanner banner, std::function<void()> buttonAction);
  std::vector<KVBanner>::iterator onScreen(int id);

  std::vector<KVBanner> showing_;
  std::vector<KVBanner> history_;
  PlaceOf placeOf_;
  int nextId_ = 1;
};

}  // namespace kv
