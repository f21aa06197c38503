#include "Objects/Others/Creek.h"

#include <cmath>

#include "Graphics/BrushFrame.h"
#include "Objects/ObjectKind.h"

Creek::Creek(const Vector2D& centre, const Vector2D& stripSize, const Vector2D& flow,
             const PropertyMap& properties)
    : WaterStrip(centre, stripSize, flow, properties) {
  kind = KIND_CREEK;
}

void Creek::update(float dt, LevelContext*) {
  scrollOffset += velocity * dt * 0.4f;
  // Two picture widths bring both layers back to where they were (the
  // opaque one moves half as far), so the offset stays small and exact
  // however long the level runs.
  float period = 2.0f * static_cast<float>(brush->getWidth());
  if (period > 0.0f && std::fabs(scrollOffset.x) >= period) scrollOffset.x = std::fmod(scrollOffset.x, period);
}

void Creek::draw(LevelContext* level) {
  Vector2D p;
  Vector2D s;
  if (!screenRectangle(level, p, s)) return;
  const int W = brush->getWidth();
  const int H = brush->getHeight();
  float x = p.x;
  float w = 0.0f;
  float u = static_cast<float>(W / 2);
  Vector2D a(-0.5f * scrollOffset.x, 0.0f);
  Vector2D b(-scrollOffset.x, static_cast<float>(H / 2));
  const float mid = p.x + s.x / 2.0f;
  const float right = p.x + s.x;
  // The widths of the left half, replayed in falling order on the right, so
  // that the strip ends at its right edge whatever the picture's width.
  std::vector<float> leftWidths;
  while (x < right) {
    if (x < mid) {
      float grown = grownSlice(w, W);
      if (grown > 0.0f) {
        w = grown;
      } else {
        w = right - x;
        u = w / 2.0f;
      }
      if (x + w >= mid) {
        // The middle slice straddles the centre.
        float r = std::round(mid - x);
        float cut = r == 0.0f ? 2.0f : 2.0f * r;
        u *= cut / w;
        w = cut;
      } else {
        leftWidths.push_back(w);
      }
    } else {
      if (leftWidths.empty()) break;
      w = leftWidths.back();
      leftWidths.pop_back();
      u = static_cast<float>(W / 2);
    }
    drawSlice(nullptr, Vector2D(x, p.y), Vector2D(w, s.y), a, b, Vector2D(u, s.y));
    a.x += u;
    b.x += u;
    x += w;
    if (w < 1.0f) break;
  }
}
