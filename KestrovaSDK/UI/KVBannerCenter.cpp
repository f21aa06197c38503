#include "UI/KVBannerCenter.h"

#include <algorithm>

namespace kv {

const char* bannerKindName(KVBannerKind kind) {
  switch (kind) {
    case KVBannerKind::Message: return "message";
    case KVBannerKind::Warning: return "warning";
    case KVBannerKind::Error: return "error";
    case KVBannerKind::Success: return "success";
  }
  return "message";
}

float KVBannerCenter::automaticDuration(const std::string& title, const std::string& subtitle) {
  // 1.5 seconds and a little more per character, at most 5 seconds.
  float seconds = 1.5f + 0.06f * static_cast<float>(title.size() + subtitle.size());
  return std::min(seconds, 5.0f);
}

int KVBannerCenter::show(const std::string& screen, KVBannerKind kind, const std::string& title,
                         const std::string& subtitle, const std::string& buttonTitle,
                         std::function<void()> buttonAction) {
  KVBanner banner;
  banner.id = nextId_++;
  banner.kind = kind;
  banner.screen = screen;
  banner.title = title;
  banner.subtitle = subtitle;
  banner.buttonTitle = buttonTitle;
  banner.duration = automaticDuration(title, subtitle);
  banner.remaining = banner.duration;
  KVBanner recorded = banner;
  banner.buttonAction = std::move(buttonAction);
  showing_.push_back(std::move(banner));
  history_.push_back(std::move(recorded));
  return showing_.back().id;
}

void KVBannerCenter::advance(float seconds) {
  for (auto& banner : showing_) banner.remaining -= seconds;
  showing_.erase(std::remove_if(showing_.begin(), showing_.end(),
                                [](const KVBanner& b) { return b.remaining <= 0; }),
                 showing_.end());
}

bool KVBannerCenter::dismiss(int id) {
  auto it = std::find_if(showing_.begin(), showing_.end(), [id](const KVBanner& b) { return b.id == id; });
  if (it == showing_.end() || !it->dismissable) return false;
  showing_.erase(it);
  return true;
}

bool KVBannerCenter::pressButton(int id) {
  auto it = std::find_if(showing_.begin(), showing_.end(), [id](const KVBanner& b) { return b.id == id; });
  if (it == showing_.end() || it->buttonTitle.empty()) return false;
  std::function<void()> action = std::move(it->buttonAction);
  showing_.erase(it);
  if (action) action();
  return true;
}

void KVBannerCenter::clear() {
  showing_.clear();
  history_.clear();
}

}  // namespace kv
