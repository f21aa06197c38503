#include "Objects/Others/Waterfall.h"

#include <cmath>
#include <numeric>

#include "Graphics/BrushFrame.h"
#include "Objects/ObjectKind.h"

Waterfall::Waterfall(const Vector2D& centre, const Vector2D& stripSize, const Vector2D& flow,
                     const PropertyMap& properties)
    : WaterStrip(centre, stripSize, flow, properties),
      secondBrush(nullptr),
      xWrap(propertyOr(properties, "xWrap", "") == "true") {
  kind = KIND_WATERFALL;
  auto second = properties.find("image2");
  if (second != properties.end()) secondBrush = new BrushFrame(second->second);
}

Waterfall::~Waterfall() { delete secondBrush; }

float Waterfall::wrapPeriod() const {
  if (velocity.y == 0.0f) return 0.0f;
  // About H x vy / 2 (fifty pictures for a waterfall), rounded to a whole
  // number of steps that bring both layers back exactly where they were:
  // the opaque layer moves half the offset, so a step is two of its
  // picture's heights, and a whole number of the second layer's.
  int h = std::max(1, brush->getHeight());
  int h2 = secondBrush ? std::max(1, secondBrush->getHeight()) : h;
  float step = 2.0f * static_cast<float>(std::lcm(h, h2));
  float wanted = std::fabs(static_cast<float>(brush->getHeight()) * velocity.y * 0.5f);
  float steps = std::max(1.0f, std::round(wanted / step));
  return std::copysign(steps * step, velocity.y);
}

void Waterfall::update(float dt, LevelContext*) {
  scrollOffset += velocity * dt * 0.5f;
  float period = wrapPeriod();
  if (period == 0.0f) return;
  bool reached = period > 0.0f ? scrollOffset.y >= period : scrollOffset.y <= period;
  if (reached) scrollOffset.y = std::fmod(scrollOffset.y, period);
}

void Waterfall::draw(LevelContext* level) {
  Vector2D p;
  Vector2D s;
  if (!screenRectangle(level, p, s)) return;
  const int W = brush->getWidth();
  const int H = brush->getHeight();
  float y = p.y;
  float h = 0.0f;
  Vector2D source(xWrap ? s.x : static_cast<float>(W), static_cast<float>(H / 4));
  Vector2D a(0.0f, -0.5f * scrollOffset.y);
  Vector2D b(secondBrush ? 0.0f : static_cast<float>(W / 2), -scrollOffset.y);
  const float bottom = p.y + s.y;
  while (y < bottom) {
    float grown = grownSlice(h, H);
    if (grown > 0.0f) {
      h = grown;
    } else {
      h = bottom - y;
      source.y = h * 0.25f;
    }
    if (y + h > bottom) {
      float r = std::round(bottom - y);
      if (r == 0.0f) break;
      source.y *= r / h;
      h = r;
    }
    drawSlice(secondBrush, Vector2D(p.x, y), Vector2D(s.x, h), a, b, source);
    a.y += source.y;
    b.y += source.y;
    y += h;
    if (h < 1.0f) break;
  }
}
