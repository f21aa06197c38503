/*
 * Keeps the banners that are showing or queued in one list and a history in another. Both show
 * overloads fill in a banner and pass it to add, which numbers it, times it and stores it in both
 * lists. arrange works out the queued flags afresh from list order, so it must run whenever
 * banners are added or removed while others remain. Only banners that are not queued lose time or
 * react to the user.
 */
#include "UI/KVBannerCenter.h"

#include <algorithm>
#include <map>

#include "UI/KVScreen.h"

namespace kv {

const char* bannerKindName(KVBannerKind kind) {
  switch (kind) {
    case KVBannerKind::Message: return "message";
    case KVBannerKind::Warning: return "warning";
    case KVBannerKind::Error: return "error";
    case KVBannerKind::Success: return "success";
  }
  // Reached only by a value outside the enumerators, which is then treated as a message.
  return "message";
}

KVColor bannerBackground(KVBannerKind kind) {
  // Dark enough under white text (at least 4.5:1), each kind its own hue.
  auto rgb = [](int r, int g, int b) { return KVColor::rgb(r / 255.0f, g / 255.0f, b / 255.0f, 1); };
  switch (kind) {
    case KVBannerKind::Message: return rgb(0x34, 0x49, 0x5E);
    case KVBannerKind::Warning: return rgb(0x9A, 0x52, 0x00);
    case KVBannerKind::Error: return rgb(0xB0, 0x2A, 0x2A);
    case KVBannerKind::Success: return rgb(0x1E, 0x7A, 0x3E);
  }
  return rgb(0x34, 0x49, 0x5E);
}

KVColor bannerTextColor() { return KVColor::rgb(1, 1, 1, 1); }

float KVBannerCenter::automaticDuration(const std::string& title, const std::string& subtitle) {
  // 1.5 seconds and a little more per character, at most 5 seconds.
  float seconds = 1.5f + 0.06f * static_cast<float>(title.size() + subtitle.size());
  // A 20-character title alone gets 2.7 seconds; the cap applies from 59 characters. size() counts
  // bytes, so accented UTF-8 letters weigh more.
  return std::min(seconds, 5.0f);
}

int KVBannerCenter::show(const KVScreen& screen, KVBannerKind kind, const std::string& title,
                         const std::string& subtitle, const std::string& buttonTitle,
                         std::function<void()> buttonAction) {
  KVBanner banner;
  banner.screen = screen.name();
  banner.owner = screen.weak_from_this();
  banner.kind = kind;
  banner.title = title;
  banner.subtitle = subtitle;
  banner.buttonTitle = buttonTitle;
  return add(std::move(banner), std::move(buttonAction));
}

int KVBannerCenter::show(const std::string& screen, KVBannerKind kind, const std::string& title,
                         const std::string& subtitle, const std::string& buttonTitle,
                         std::function<void()> buttonAction) {
  KVBanner banner;
  banner.screen = screen;
  // The owner stays empty here, since only the screen's name is known.
  banner.kind = kind;
  banner.title = title;
  banner.subtitle = subtitle;
  banner.buttonTitle = buttonTitle;
  return add(std::move(banner), std::move(buttonAction));
}

int KVBannerCenter::add(KVBanner banner, std::function<void()> buttonAction) {
  banner.id = nextId_++;
  banner.duration = automaticDuration(banner.title, banner.subtitle);
  banner.remaining = banner.duration;
  // Copied before the action is attached, so the history does not keep alive what the action
  // captures. The copy's remaining time and queued flag are not updated later.
  history_.push_back(banner);
  banner.buttonAction = std::move(buttonAction);
  showing_.push_back(std::move(banner));
  arrange();
  return showing_.back().id;
}

void KVBannerCenter::arrange() {
  std::map<const void*, size_t> stacked;
  for (auto& banner : showing_) {
    const void* place = placeOf_ ? placeOf_(banner) : nullptr;
    size_t& count = stacked[place];
    // Queued banners do not raise the count: of four in one place, the first three show and the
    // fourth waits.
    banner.queued = count >= MAX_STACKED;
    if (!banner.queued) ++count;
  }
}

void KVBannerCenter::advance(float seconds) {
  // Places may have changed since the last call, so room is decided again before time is charged.
  arrange();
  for (auto& banner : showing_)
    if (!banner.queued) banner.remaining -= seconds;
  showing_.erase(std::remove_if(showing_.begin(), showing_.end(),
                                [](const KVBanner& b) { return !b.queued && b.remaining <= 0; }),
                 showing_.end());
  // Banners let in here start with their full time; none of this step is charged to them.
  arrange();
}

// A queued banner counts as not found, so dismiss and pressButton return false for it.
std::vector<KVBanner>::iterator KVBannerCenter::onScreen(int id) {
  return std::find_if(showing_.begin(), showing_.end(), [id](const KVBanner& b) { return b.id == id && !b.queued; });
}

bool KVBannerCenter::dismiss(int id) {
  auto it = onScreen(id);
  if (it == showing_.end() || !it->dismissable) return false;
  showing_.erase(it);
  arrange();
  return true;
}

bool KVBannerCenter::pressButton(int id) {
  auto it = onScreen(id);
  if (it == showing_.end() || it->buttonTitle.empty()) return false;
  // Moved out because erase destroys the banner, and run last so that the action may itself show
  // another banner.
  std::function<void()> action = std::move(it->buttonAction);
  showing_.erase(it);
  arrange();
  if (action) action();
  return true;
}

// nextId_ is not reset, so ids from before a clear are not handed out again.
void KVBannerCenter::clear() {
  showing_.clear();
  history_.clear();
}

}  // namespace kv
