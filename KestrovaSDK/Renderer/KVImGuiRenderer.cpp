/*
 * Draws the presenter's screens in one ImGui window, from the bottom of the stack up, and turns
 * the frame's touches into queued actions. draw() places the banners and submits their buttons
 * first, then walks each screen's controls and children, adds the top screen's progress overlay
 * and paints the banners last. Touches and typed text wait in actions_ until runActions(), which
 * has to come before the next draw() because that empties the queue. Text fields also carry state
 * between frames: their buffer, whether they were being edited and a pending clear.
 */
#include "Renderer/KVImGuiRenderer.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "Renderer/KVImGuiColour.h"
#include "Renderer/KVTextLayout.h"
#include "UI/KVImage.h"
#include "UI/KVPresenter.h"
#include "UI/KVScreen.h"
#include "UI/KVTextUnits.h"

namespace kv {

namespace {

// Pictures are drawn at twice their size in points.
constexpr float kPictureScale = 2.0f;
// Both fonts are loaded at this size, and drawTextField() divides by it: a 15 pixel field gets a
// font scale of 0.75.
constexpr float kFontPixels = 20.0f;

// Glyphs of Latin, Greek and Cyrillic text and the usual punctuation and signs.
const ImWchar* glyphRanges() {
  // Pairs of first and last code point, ended by a zero. The array is static because ImGui keeps
  // the pointer until it builds the font atlas.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x024F, 0x0370, 0x03FF, 0x0400, 0x052F,
                                   0x1E00, 0x1EFF, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2100, 0x218F,
                                   0x2190, 0x21FF, 0x2200, 0x22FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0};
  return ranges;
}

}  // namespace

void KVImGuiRenderer::loadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 2;
  regular_ = io.Fonts->AddFontFromFileTTF(KV_FONT_DIR "/DejaVuSans.ttf", kFontPixels, &config, glyphRanges());
  bold_ = io.Fonts->AddFontFromFileTTF(KV_FONT_DIR "/DejaVuSans-Bold.ttf", kFontPixels, &config, glyphRanges());
  // A null regular font is replaced by ImGui's built-in one and a null bold font by the regular,
  // since the drawing code uses both pointers unchecked.
  if (!regular_) regular_ = io.Fonts->AddFontDefault();
  if (!bold_) bold_ = regular_;
  banners_.setFonts(regular_, bold_);
}

// Gives queued actions a share in the screen, so it outlives its removal from the stack until they
// have run. The screen must already be owned by a shared_ptr.
std::shared_ptr<KVScreen> KVImGuiRenderer::holder(KVScreen& screen) { return screen.shared_from_this(); }

void KVImGuiRenderer::draw(KVPresenter& presenter, float width, float height) {
  actions_.clear();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 4));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(0, 0, 0, 0));
  ImGui::Begin("kestrova", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoScrollWithMouse);
  ImDrawList* list = ImGui::GetWindowDrawList();
  // Banners take a touch before anything beneath them.
  banners_.layout(presenter);
  banners_.takeTouches(presenter, actions_);
  const auto stack = presenter.stack();
  bool anyItemHit = false;
  for (size_t i = 0; i < stack.size(); ++i) {
    KVScreen& screen = *stack[i];
    bool top = i + 1 == stack.size();
    // A form sheet dims what lies beneath it.
    if (i > 0 && screen.presentation().style == KVPresentationStyle::FormSheet)
      list->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 102));
    // Screens beneath the top one are still drawn but submit no touch items or input boxes.
    bool interactive = top && !screen.inputBlocked();
    drawScreen(list, screen, screen.frame().x + screen.shakeOffset(), screen.frame().y, interactive);
    // Counts the banners' buttons as well, as they were submitted earlier in this window, so a tap
    // on a banner is not also a tap on the background.
    if (top) anyItemHit = ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive();
  }
  // A tap on the top screen outside its controls.
  if (!stack.empty() && ImGui::IsMouseReleased(ImGuiMouseButton_Left) && !anyItemHit) {
    auto top = stack.back();
    ImVec2 m = ImGui::GetIO().MousePos;
    if (top->frame().contains(m.x, m.y)) actions_.push_back([top] { top->tapBackground(); });
  }
  if (!stack.empty()) drawOverlay(list, *stack.back(), width, height);
  // Painted last so that banners show above the overlay, although their buttons were submitted
  // first.
  banners_.draw(list);
  ImGui::End();
  // These counts must match the three colours and three style variables pushed before Begin().
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(3);
}

void KVImGuiRenderer::runActions() {
  // The queue is swapped out first, so an action that leads to actions_ being changed can't
  // disturb this loop. Running them outside the walk also lets them change screens and controls
  // that draw() was iterating over.
  std::vector<std::function<void()>> run;
  run.swap(actions_);
  for (auto& action : run) action();
}

// Draws a screen with its top left corner at (ox, oy) in window pixels, then its children by
// recursion, each offset by its own frame. The children come after the clip rectangle is popped,
// so they are not cut to their parent, and before the border, which stays on top of them.
void KVImGuiRenderer::drawScreen(ImDrawList* list, KVScreen& screen, float ox, float oy, bool interactive) {
  const KVRect& f = screen.frame();
  ImVec2 a(ox, oy), b(ox + f.width, oy + f.height);
  if (screen.backgroundColor) list->AddRectFilled(a, b, colourOf(*screen.backgroundColor));
  list->PushClipRect(a, b, true);
  for (const KVControl* c : screen.controls())
    if (screen.isShown(c->id)) drawControl(list, screen, *c, ox, oy, interactive);
  if (!screen.title.empty() && screen.children().empty()) {
    // The navigation title, centred along the top.
    ImVec2 size = bold_->CalcTextSizeA(20, FLT_MAX, 0, screen.title.c_str());
    list->AddText(bold_, 20, ImVec2(ox + (f.width - size.x) / 2, oy + 14),
                  colourOf(screen.titleColor.value_or(blackColor())), screen.title.c_str());
  }
  list->PopClipRect();
  for (auto& child : screen.children()) drawScreen(list, *child, ox + child->frame().x, oy + child->frame().y, interactive);
  if (screen.borderColor && screen.borderWidth > 0)
    list->AddRect(a, b, colourOf(*screen.borderColor), 0, 0, screen.borderWidth);
}

void KVImGuiRenderer::drawText(ImDrawList* list, const KVControl& c, const std::string& text, float x, float y,
                               float w, float h, ImU32 colour) {
  if (text.empty()) return;
  ImFont* font = c.bold ? bold_ : regular_;
  float size = c.fontSize;
  std::vector<std::string> lines;
  if (c.maxLines == 1) {
    float extent = KVTextLayout::width(font, size, text);
    // A 200 pixel wide text of size 20 in a 150 pixel frame is drawn at size 15; the size doesn't
    // go below 8, even if the text then still overflows.
    if (c.shrinksToFit && extent > w && extent > 0) size = std::max(8.0f, size * w / extent);
    lines = {text};
  } else {
    // Wrapped lines, each aligned by itself; shrunk until the lines fit.
    if (c.shrinksToFit) size = KVTextLayout::fittingSize(font, size, text, w, h, c.maxLines, 8.0f);
    lines = KVTextLayout::wrap(font, size, text, w);
    // A maxLines of zero sets no limit; otherwise the lines beyond it are dropped.
    if (c.maxLines > 0 && lines.size() > static_cast<size_t>(c.maxLines)) lines.resize(static_cast<size_t>(c.maxLines));
  }
  KVTextLayout::draw(list, font, size, lines, c.align, x, y, w, h, colour);
}

void KVImGuiRenderer::drawControl(ImDrawList* list, KVScreen& screen, const KVControl& c, float ox, float oy,
                                  bool interactive) {
  KVRect r = screen.absoluteFrame(c.id);
  // Opacity multiplies up the chain of parents: a control at 0.5 inside a parent at 0.5 is drawn
  // at 0.25. The walk ends where control() finds no parent.
  float alpha = screen.displayAlpha(c.id);
  for (const KVControl* p = screen.control(c.parent); p; p = screen.control(p->parent))
    alpha *= screen.displayAlpha(p->id);
  float scale = screen.displayScale(c.id);
  // Scaling keeps the centre in place: a width of 100 at scale 0.8 becomes 80 and starts 10
  // further right.
  float w = r.width * scale, h = r.height * scale;
  float x = ox + r.x + (r.width - w) / 2, y = oy + r.y + (r.height - h) / 2;
  ImVec2 a(x, y), b(x + w, y + h);
  // Returning here also skips the touch item below, so an invisible control can't be tapped.
  if (alpha <= 0.001f) return;

  if (c.background) list->AddRectFilled(a, b, colourOf(*c.background, alpha));
  if (!c.image.empty()) {
    auto image = KVImage::named(c.image);
    unsigned int texture = textures_.texture(image);
    // Zero stands for a null or empty picture too, so `image` may be dereferenced inside this
    // branch.
    if (texture) {
      ImTextureID id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
      ImU32 tint = IM_COL32(255, 255, 255, static_cast<int>(alpha * 255));
      if (c.kind == KVControlKind::Slideshow) {
        // Cover the frame, zoomed and panned slowly.
        const KVPanZoom* show = screen.findSlideshow(c.id);
        float zoom = show ? show->zoom(screen.animationClock()) : 1.0f;
        float pan = show ? show->pan(screen.animationClock()) : 0.0f;
        float ia = static_cast<float>(image->width) / image->height, fa = w / std::max(1.0f, h);
        float uw = 1, vh = 1;
        // The longer side is cropped to keep the proportions: a 2:1 picture in a square frame
        // shows half its width, uw = 0.5.
        if (ia > fa) uw = fa / ia; else vh = ia / fa;
        uw /= zoom;
        vh /= zoom;
        // The factor 0.8 keeps a margin at the picture's edges: with uw = 0.5, a pan of 1 shows
        // 0.45 to 0.95 and a pan of -1 shows 0.05 to 0.55.
        float u0 = (1 - uw) / 2 * (1 + 0.8f * pan), v0 = (1 - vh) / 2;
        list->AddImage(id, a, b, ImVec2(u0, v0), ImVec2(u0 + uw, v0 + vh), tint);
      } else if (c.kind == KVControlKind::Image) {
        // Centred at its own size, clipped to the frame.
        float iw = image->width / kPictureScale * scale, ih = image->height / kPictureScale * scale;
        ImVec2 p(x + (w - iw) / 2, y + (h - ih) / 2);
        list->PushClipRect(a, b, true);
        list->AddImage(id, p, ImVec2(p.x + iw, p.y + ih), ImVec2(0, 0), ImVec2(1, 1), tint);
        list->PopClipRect();
      } else {
        list->AddImage(id, a, b, ImVec2(0, 0), ImVec2(1, 1), tint);
      }
    }
  }
  ImU32 text = colourOf(c.textColor.value_or(blackColor()), alpha);
  bool editable = c.kind == KVControlKind::TextField && c.editable;
  // An editable field becomes a live input box only on an interactive screen; otherwise its text,
  // mask or placeholder is painted like a label's.
  if (editable && interactive) {
    drawTextField(list, screen, c, x, y, w, h, alpha);
  } else if (c.kind == KVControlKind::TextField) {
    std::string shown = c.secure ? std::string(utf16Length(c.text), '*') : c.text;
    if (shown.empty())
      drawText(list, c, c.placeholder, x, y, w, h, colourOf(c.placeholderColor.value_or(KVColor::grey(0.6f, 1)), alpha));
    else
      drawText(list, c, shown, x, y, w, h, text);
  } else if (c.kind == KVControlKind::Button) {
    drawText(list, c, c.title, x, y, w, h, text);
  } else if (c.kind == KVControlKind::Label || c.kind == KVControlKind::TextView) {
    drawText(list, c, c.text, x, y, w, h, text);
  }
  if (c.borderColor && c.borderWidth > 0) list->AddRect(a, b, colourOf(*c.borderColor, alpha), 0, 0, c.borderWidth);

  // Touches: buttons and tappable pictures.
  bool touchable = (c.kind == KVControlKind::Button || c.onTap || c.onTouchDown) && !editable;
  if (interactive && touchable && c.enabled && w > 0 && h > 0) {
    ImGui::SetCursorScreenPos(a);
    // The screen's name is part of the ImGui id, so equal control ids on differently named screens
    // don't clash.
    ImGui::PushID((screen.name() + "/" + c.id).c_str());
    bool released = ImGui::InvisibleButton("##touch", ImVec2(w, h));
    auto keep = holder(screen);
    // The actions capture a copy of the id, not `c`, because the control may be gone when they
    // run.
    std::string id = c.id;
    // Activation is the press and `released` a release still over the button, so touchDown is
    // queued before touchUpInside even when both fall in one frame.
    if (ImGui::IsItemActivated()) actions_.push_back([keep, id] { keep->touchDown(id); });
    if (released) actions_.push_back([keep, id] { keep->touchUpInside(id); });
    if (ImGui::IsItemHovered() && c.kind == KVControlKind::Button)
      list->AddRectFilled(a, b, IM_COL32(255, 255, 255, 30));
    ImGui::PopID();
  }
}

void KVImGuiRenderer::drawTextField(ImDrawList* list, KVScreen& screen, const KVControl& c, float x, float y,
                                    float w, float h, float alpha) {
  const std::string key = screen.name() + "/" + c.id;
  std::string& buffer = buffers_[key];
  // The view-model's text holds unless the user is typing into the field.
  const bool wasEditing = editingLast_[key];
  if (!wasEditing) buffer = c.text;
  const ImU32 text = colourOf(c.textColor.value_or(blackColor()), alpha);
  const float size = c.fontSize;
  const float pad = 4;
  // Relies on the editing state of the frame before, as this frame's is known only after
  // InputText() has run.
  const bool clearShown = c.clearButtonWhileEditing && wasEditing && !buffer.empty();
  const float clearWidth = std::min(h, 30.0f);

  // The input box fills the field, so a tap anywhere in it (the clear button
  // too) goes to the box; its side padding puts the text where the field's
  // alignment wants it. The box scrolls only once the text fills the field.
  const std::string shown = c.secure ? std::string(KVTextLayout::characters(buffer), '*') : buffer;
  const float textWidth = KVTextLayout::width(regular_, size, shown);
  float inset = pad;
  // In a field 200 wide, a centred text of 80 gets an inset of 60; a text too wide for the field
  // falls back to the plain padding.
  if (c.align == KVTextAlign::Centre) inset = std::max(pad, (w - textWidth) / 2);
  // Keeps the clear button's width plus one font size free at the right: with w = 200, a clear
  // width of 30, a text of 50 and size 16, the inset is 104 and the text ends at 154.
  if (c.align == KVTextAlign::Right) inset = std::max(pad, w - clearWidth - textWidth - size);
  auto keep = holder(screen);
  const std::string id = c.id;
  ImGui::PushID(key.c_str());
  // Centres the box, whose height is the font size plus its padding: a height of 40 and size 16
  // move it down by 8.
  ImGui::SetCursorScreenPos(ImVec2(x, y + std::max(0.0f, (h - size - 2 * pad) / 2)));
  ImGui::PushFont(regular_);
  ImGui::SetWindowFontScale(size / kFontPixels);
  ImGui::PushStyleColor(ImGuiCol_Text, text);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(inset, pad));
  ImGui::PushItemWidth(w);
  // A text that fits its box again shows from its start.
  if (ImGuiInputTextState* state = ImGui::GetInputTextState(ImGui::GetID("##field")))
    if (textWidth + inset < w) state->ScrollX = 0;
  ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackAlways;
  if (c.secure) flags |= ImGuiInputTextFlags_Password;
  // The clear button, tapped in the frame before, empties the box as it edits.
  bool clearNow = clearNext_ == key;
  // The request is used up here, so a tap clears the field once.
  if (clearNow) clearNext_.clear();
  // While a field is active ImGui edits its own copy of the text, so emptying `buffer` would not
  // reach it. The callback deletes the characters from that copy instead.
  auto clearing = [](ImGuiInputTextCallbackData* data) {
    if (*static_cast<bool*>(data->UserData) && data->BufTextLen > 0) data->DeleteChars(0, data->BufTextLen);
    return 0;
  };
  bool entered = ImGui::InputText("##field", &buffer, flags, clearing, &clearNow);
  const bool active = ImGui::IsItemActive();
  const bool hovered = ImGui::IsItemHovered();
  editingLast_[key] = active;
  // Queued in the order beginEditing, setText, returnKey, so the screen has the latest text before
  // it handles the return key.
  if (ImGui::IsItemActivated()) actions_.push_back([keep, id] { keep->beginEditing(id); });
  // Compared with the control's text and not with the last frame's buffer, so setText is queued
  // again in each frame in which the two still differ.
  if (buffer != c.text) {
    std::string now = buffer;
    actions_.push_back([keep, id, now] { keep->setText(id, now); });
  }
  if (entered) actions_.push_back([keep, id] { keep->returnKey(id); });
  ImGui::PopItemWidth();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
  ImGui::PopID();
  if (buffer.empty() && !active && c.placeholderColor)
    drawText(list, c, c.placeholder, x, y, w, h, colourOf(*c.placeholderColor, alpha));

  if (clearShown) {
    // A grey disc with a cross at the field's right end.
    ImVec2 centre(x + w - clearWidth / 2, y + h / 2);
    float r = std::min(9.0f, clearWidth / 3);
    list->AddCircleFilled(centre, r, colourOf(c.placeholderColor.value_or(KVColor::grey(0.6f, 1)), alpha), 20);
    float d = r * 0.45f;
    ImU32 cross = IM_COL32(255, 255, 255, static_cast<int>(alpha * 255));
    list->AddLine(ImVec2(centre.x - d, centre.y - d), ImVec2(centre.x + d, centre.y + d), cross, 1.6f);
    list->AddLine(ImVec2(centre.x - d, centre.y + d), ImVec2(centre.x + d, centre.y - d), cross, 1.6f);
    ImVec2 m = ImGui::GetIO().MousePos;
    // The input box covers the button, so the tap is found by position. The field has to be
    // active, because the callback that empties it in the next frame runs only for an active box.
    if (active && hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && m.x >= x + w - clearWidth &&
        m.x < x + w && m.y >= y && m.y < y + h)
      clearNext_ = key;
  }
}

// Looks at the screen's own overlay and those of its direct children; when several are shown, the
// last child's is the one drawn.
void KVImGuiRenderer::drawOverlay(ImDrawList* list, const KVScreen& screen, float width, float height) {
  const KVProgressOverlay* overlay = nullptr;
  if (screen.progress().shown) overlay = &screen.progress();
  for (auto& child : screen.children())
    if (child->progress().shown) overlay = &child->progress();
  if (!overlay) return;
  if (overlay->mask == KVProgressOverlay::Mask::RadialGradient) {
    // Darker towards the edges.
    float cx = width / 2, cy = height / 2, reach = std::hypot(cx, cy);
    // The discs below are stacked from the largest inwards, so the centre gets ten thin grey
    // layers and the corners about one. In an 800 by 600 window `reach` is 500, the distance from
    // the centre to a corner.
    list->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 150));
    for (int i = 10; i >= 1; --i)
      list->AddCircleFilled(ImVec2(cx, cy), reach * i / 10.0f, IM_COL32(40, 40, 40, 12), 48);
  } else {
    list->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 128));
  }
  // A turning arc and the status on a dark box of their own, readable over any screen.
  float t = static_cast<float>(ImGui::GetTime());
  ImVec2 c(width / 2, height / 2 - 10);
  float statusWidth = overlay->status.empty() ? 0 : regular_->CalcTextSizeA(16, FLT_MAX, 0, overlay->status.c_str()).x;
  // The box grows with the status, 240 wide for a text of 200, but never under 96, and is 20
  // taller when there is a status line.
  float boxWidth = std::max(96.0f, statusWidth + 40), boxBottom = overlay->status.empty() ? c.y + 38 : c.y + 58;
  list->AddRectFilled(ImVec2(c.x - boxWidth / 2, c.y - 38), ImVec2(c.x + boxWidth / 2, boxBottom),
                      IM_COL32(20, 20, 24, 230), 10);
  // The arc spans 4.5 radians, about 258 degrees, and turns by 4 radians a second, a full turn in
  // roughly 1.6 seconds.
  list->PathArcTo(c, 18, t * 4, t * 4 + 4.5f, 24);
  list->PathStroke(IM_COL32(255, 255, 255, 230), 0, 4);
  if (!overlay->status.empty()) {
    ImVec2 size = regular_->CalcTextSizeA(16, FLT_MAX, 0, overlay->status.c_str());
    list->AddText(regular_, 16, ImVec2(c.x - size.x / 2, c.y + 28), IM_COL32(255, 255, 255, 255),
                  overlay->status.c_str());
  }
  // Nothing under the overlay takes a touch.
  ImGui::SetCursorScreenPos(ImVec2(0, 0));
  ImGui::InvisibleButton("##overlay", ImVec2(width, height));
}

}  // namespace kv
