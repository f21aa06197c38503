#include "Renderer/KVImGuiBanners.h"

#include <imgui.h>

#include <algorithm>
#include <map>

#include "Renderer/KVImGuiColour.h"
#include "Renderer/KVTextLayout.h"
#include "UI/KVBannerCenter.h"
#include "UI/KVPresenter.h"

namespace kv {

namespace {
// Banners rest this far above the bottom of their screen, clear of the row of
// buttons the client's screens keep there (close, Dismiss, JOIN).
constexpr float kBannerClearance = 48.0f;
constexpr float kBannerTitleSize = 16.0f;
constexpr float kBannerSubtitleSize = 14.0f;
constexpr float kBannerButtonSize = 15.0f;
}  // namespace

void KVImGuiBanners::layout(KVPresenter& presenter) {
  presenter.banners().arrange();
  boxes_.clear();
  // Each place's next free bottom edge: banners of one place stack upwards.
  std::map<const KVScreen*, float> bottoms;
  for (const KVBanner& banner : presenter.banners().showing()) {
    if (banner.queued) continue;
    const KVScreen* place = presenter.bannerScreen(banner);
    if (!place) continue;
    const KVRect area = presenter.windowFrame(*place);
    float& bottom = bottoms.emplace(place, area.bottom() - kBannerClearance).first->second;
    Box box;
    box.id = banner.id;
    box.kind = static_cast<int>(banner.kind);
    box.buttonTitle = banner.buttonTitle;
    box.x0 = area.x + 8;
    box.x1 = area.right() - 8;
    float buttonWidth = 0;
    if (!banner.buttonTitle.empty())
      buttonWidth = KVTextLayout::width(bold_, kBannerButtonSize, banner.buttonTitle) + 20;
    const float textWidth = std::max(40.0f, box.x1 - box.x0 - 24 - (buttonWidth > 0 ? buttonWidth + 12 : 0));
    box.title = KVTextLayout::wrap(bold_, kBannerTitleSize, banner.title, textWidth);
    if (!banner.subtitle.empty())
      box.subtitle = KVTextLayout::wrap(regular_, kBannerSubtitleSize, banner.subtitle, textWidth);
    float h = 20 + kBannerTitleSize * static_cast<float>(box.title.size());
    if (!box.subtitle.empty()) h += 4 + kBannerSubtitleSize * static_cast<float>(box.subtitle.size());
    h = std::max(h, 40.0f);
    // Above every banner already placed that it would cover (those of a screen
    // beneath whose place this one overlaps).
    float y1 = bottom;
    for (bool moved = true; moved;) {
      moved = false;
      for (const Box& other : boxes_)
        if (other.x0 < box.x1 && box.x0 < other.x1 && other.y0 < y1 && y1 - h < other.y1) {
          y1 = other.y0 - 6;
          moved = true;
        }
    }
    // A banner that would reach above its screen is left out of the frame.
    if (y1 - h < area.y + 4) continue;
    box.y1 = y1;
    box.y0 = y1 - h;
    bottom = box.y0 - 6;
    if (buttonWidth > 0) {
      box.buttonX1 = box.x1 - 10;
      box.buttonX0 = box.buttonX1 - buttonWidth;
      box.buttonY0 = (box.y0 + box.y1) / 2 - 14;
      box.buttonY1 = box.buttonY0 + 28;
    }
    boxes_.push_back(std::move(box));
  }
}

void KVImGuiBanners::takeTouches(KVPresenter& presenter, std::vector<std::function<void()>>& actions) {
  KVBannerCenter* center = &presenter.banners();
  for (const Box& box : boxes_) {
    int id = box.id;
    // The first item under the mouse takes it: the button before the banner.
    if (!box.buttonTitle.empty()) {
      ImGui::SetCursorScreenPos(ImVec2(box.buttonX0, box.buttonY0));
      ImGui::PushID(id * 2 + 1);
      if (ImGui::InvisibleButton("##bannerButton", ImVec2(box.buttonX1 - box.buttonX0, box.buttonY1 - box.buttonY0)))
        actions.push_back([center, id] { center->pressButton(id); });
      ImGui::PopID();
    }
    ImGui::SetCursorScreenPos(ImVec2(box.x0, box.y0));
    ImGui::PushID(id * 2);
    if (ImGui::InvisibleButton("##banner", ImVec2(box.x1 - box.x0, box.y1 - box.y0)))
      actions.push_back([center, id] { center->dismiss(id); });
    ImGui::PopID();
  }
}

void KVImGuiBanners::draw(ImDrawList* list) const {
  const ImU32 text = colourOf(bannerTextColor());
  for (const Box& box : boxes_) {
    list->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1),
                        colourOf(bannerBackground(static_cast<KVBannerKind>(box.kind))), 6);
    float y = box.y0 + 10;
    for (const std::string& line : box.title) {
      list->AddText(bold_, kBannerTitleSize, ImVec2(box.x0 + 12, y), text, line.c_str());
      y += kBannerTitleSize;
    }
    y += 4;
    for (const std::string& line : box.subtitle) {
      list->AddText(regular_, kBannerSubtitleSize, ImVec2(box.x0 + 12, y), text, line.c_str());
      y += kBannerSubtitleSize;
    }
    if (!box.buttonTitle.empty()) {
      list->AddRect(ImVec2(box.buttonX0, box.buttonY0), ImVec2(box.buttonX1, box.buttonY1), text, 4, 0, 1.5f);
      list->AddText(bold_, kBannerButtonSize, ImVec2(box.buttonX0 + 10, box.buttonY0 + 6), text,
                    box.buttonTitle.c_str());
    }
  }
}

}  // namespace kv
