/*
 * Places a water strip in the level and supplies the slice lengths, screen rectangle and two-layer
 * drawing that a subclass's draw loop is built from.
 */
#include "Objects/Others/WaterStrip.h"

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/BrushFrame.h"

WaterStrip::WaterStrip(const Vector2D& centre, const Vector2D& stripSize, const Vector2D& flow,
                       const PropertyMap& properties)
    : brush(new BrushFrame(propertyOr(properties, "image", ""))), velocity(flow), scrollOffset(0.0f, 0.0f) {
  // Turns the centre into the top-left corner that anchor (0, 0) needs: centre (10, 5) and size
  // (4, 2) give (8, 4).
  position = centre - stripSize * 0.5f;
  size = stripSize;
  anchor = Vector2D(0.0f, 0.0f);
}

WaterStrip::~WaterStrip() { delete brush; }

// The steps are whole numbers: for length 64 the slices run 4, 8, 12, 16, 24, 32, 40, 48, then 0.
// Below length 16 the step is 0, so a caller starting at 0 gets 0 at once.
float WaterStrip::grownSlice(float current, int length) {
  if (current < static_cast<float>(length / 4)) return current + static_cast<float>(length / 16);
  if (current < static_cast<float>((2 * length) / 3)) return current + static_cast<float>(2 * (length / 16));
  return 0.0f;
}

bool WaterStrip::screenRectangle(LevelContext* level, Vector2D& corner, Vector2D& extent) const {
  if (!brush || !level || !level->getEnvironment()) return false;
  Environment* env = level->getEnvironment();
  corner = env->worldToView(position);
  extent = env->tilesToPixels(size);
  return !isOutsideView(corner, extent, Vector2D(0.0f, 0.0f));
}

void WaterStrip::drawSlice(BrushFrame* secondLayer, const Vector2D& at, const Vector2D& extent,
                           const Vector2D& sourceA, const Vector2D& sourceB, const Vector2D& sourceSize) {
  brush->draw(at, extent, sourceA, sourceSize, COLOR_WHITE);
  (secondLayer ? secondLayer : brush)->draw(at, extent, sourceB, sourceSize, makeColor(255, 255, 255, 175));
}
