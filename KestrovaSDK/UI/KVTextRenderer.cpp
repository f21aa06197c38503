/*
 * Turns one screen, or the whole presented stack with its banners, into indented text.
 * renderScreen writes a heading, the shown controls and any progress overlay, then calls itself
 * for the children one level deeper. It prints the stored alpha and frame of a control, so a
 * running fade or shake does not alter the output.
 */
#include "UI/KVTextRenderer.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "UI/KVPresenter.h"
#include "UI/KVScreen.h"
#include "UI/KVTextUnits.h"

namespace kv {

namespace {

const char* kindName(KVControlKind kind) {
  switch (kind) {
    case KVControlKind::View: return "view";
    case KVControlKind::Label: return "label";
    case KVControlKind::Button: return "button";
    case KVControlKind::TextField: return "field";
    case KVControlKind::TextView: return "text";
    case KVControlKind::Image: return "image";
    case KVControlKind::ScrollView: return "scroll";
    case KVControlKind::Slideshow: return "slideshow";
  }
  return "view";
}

std::string number(float v) {
  char buf[32];
  // Values within 0.005 of a whole number print without decimals: 12.004 gives "12", while 12.02
  // gives "12.0".
  if (std::fabs(v - std::round(v)) < 0.005f)
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::lround(v)));
  else
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

std::string rect(const KVRect& r) {
  return "(" + number(r.x) + "," + number(r.y) + " " + number(r.width) + "x" + number(r.height) + ")";
}

std::string hex(const KVColor& colour) {
  const KVRgba c = rgbaOf(colour);
  char buf[16];
  // Scales a 0 to 1 component to a byte with rounding: 0.5 becomes 127.5, then 128, printed as 80.
  // Alpha is left out of the text.
  auto byte = [](float f) { return static_cast<int>(std::lround(f * 255)); };
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

void renderScreen(std::ostringstream& out, const KVScreen& screen, int depth) {
  std::string indent(static_cast<size_t>(depth) * 2, ' ');
  out << indent << "== " << screen.name() << " " << rect(screen.frame());
  if (!screen.title.empty()) out << " \"" << screen.title << "\"";
  if (screen.backgroundColor) out << " background " << hex(*screen.backgroundColor);
  out << "\n";
  for (const KVControl* c : screen.controls()) {
    if (!screen.isShown(c->id)) continue;
    out << indent << "  [" << kindName(c->kind) << "] " << c->id;
    std::string shown = c->kind == KVControlKind::Button ? c->title : c->text;
    // Replaces the text before anything is printed. The mask counts UTF-16 units, so one emoji
    // stored as four bytes prints two stars.
    if (c->secure) shown = std::string(utf16Length(c->text), '*');
    if (!shown.empty()) out << " \"" << shown << "\"";
    // Angle brackets set a placeholder apart from typed text, which is printed in quotes.
    if (c->kind == KVControlKind::TextField && c->text.empty() && !c->placeholder.empty())
      out << " <" << c->placeholder << ">";
    if (!c->image.empty() && c->kind != KVControlKind::Slideshow) {
      // Prints the file name alone, so the output does not depend on where the pictures are
      // stored: "/a/b/close.png" gives "close.png".
      size_t slash = c->image.find_last_of('/');
      out << " picture " << (slash == std::string::npos ? c->image : c->image.substr(slash + 1));
    }
    out << " " << rect(screen.absoluteFrame(c->id));
    if (!c->enabled) out << " disabled";
    if (c->alpha < 1) out << " alpha " << number(c->alpha);
    if (screen.editingField() == c->id) out << " editing";
    out << "\n";
  }
  if (screen.progress().shown)
    out << indent << "  (progress" << (screen.progress().status.empty() ? "" : " \"" + screen.progress().status + "\"")
        << ")\n";
  for (const auto& child : screen.children()) renderScreen(out, *child, depth + 1);
}

}  // namespace

std::string KVTextRenderer::render(const KVScreen& screen) {
  std::ostringstream out;
  renderScreen(out, screen, 0);
  return out.str();
}

std::string KVTextRenderer::render(const KVPresenter& presenter) {
  std::ostringstream out;
  // Each stacked screen starts at depth 0; indentation marks child screens, not the order of
  // presentation.
  for (const auto& screen : presenter.stack()) renderScreen(out, *screen, 0);
  // The cast is there to call banners() through a const presenter; the loop itself only reads each
  // banner.
  for (const auto& banner : const_cast<KVPresenter&>(presenter).banners().showing()) {
    out << "-- banner " << bannerKindName(banner.kind) << " in " << banner.screen << ": \"" << banner.title << "\"";
    if (!banner.subtitle.empty()) out << " \"" << banner.subtitle << "\"";
    if (!banner.buttonTitle.empty()) out << " [" << banner.buttonTitle << "]";
    if (banner.queued) out << " (waiting)";
    out << "\n";
  }
  return out.str();
}

}  // namespace kv
