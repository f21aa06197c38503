/*
 * Keeps a whole number between two bounds and turns it into a picture and back. The value is
 * mapped to a fraction that places the fill and the knob, and a drag maps a point along the track
 * back to a value. Both ways of changing it, dragging and stepping, hold the result inside the
 * bounds and report whether it differs from before. The two bounds may be given in falling order.
 */
#include "GUI/MenuSlider.h"

#include <algorithm>
#include <cmath>

#include "Graphics/FrameList.h"
#include "Misc/NumberText.h"

Menu::Slider::Slider(const std::string& name, const Vector2D& position,
                     const std::string& trackPicture, const Vector2D& trackPosition,
                     const std::string& knobPicture, int minValue, int maxValue)
    : Item(KindSlider, name, position, Vector2D()),
      trackPosition(trackPosition),
      trackImage(new FrameList(trackPicture, false)),
      knobImage(new FrameList(knobPicture, false)),
      minValue(minValue),
      maxValue(maxValue),
      value(minValue) {
  // The base constructor runs before the track picture is loaded, so the size can only be filled
  // in here.
  size = trackImage->getFrameSize();
}

Menu::Slider::~Slider() {
  delete trackImage;
  delete knobImage;
}

float Menu::Slider::fraction() const {
  if (maxValue == minValue) return 0.0f;
  double f = (static_cast<double>(value) - minValue) / (static_cast<double>(maxValue) - minValue);
  // A value outside the bounds would draw past the track's picture.
  return static_cast<float>(f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f));
}

bool Menu::Slider::dragTo(const Menu& menu, const Vector2D& point) {
  if (maxValue == minValue) return false;
  float left = menu.position.x + trackPosition.x * menu.scale.x + 0.5f * Menu::screenSize().x;
  float width = static_cast<float>(trackImage->getFrameWidth()) * menu.scale.x;
  if (width <= 0.0f) return false;
  float f = std::min(std::max((point.x - left) / width, 0.0f), 1.0f);
  // In wider numbers: the bounds come from the menu file and may lie at the ends of int.
  double span = static_cast<double>(maxValue) - static_cast<double>(minValue);
  // With bounds 0 and 10, a point three quarters along gives 7.5, which rounds to 8.
  int target = clampToInt(static_cast<double>(minValue) + std::round(f * static_cast<float>(span)));
  if (target == value) return false;
  value = target;
  return true;
}

bool Menu::Slider::step(int delta) {
  int low = std::min(minValue, maxValue);
  int high = std::max(minValue, maxValue);
  // With bounds 10 and 0 the direction is -1: a step of 1 from 10 gives 9, so the fraction grows
  // from 0 to 0.1.
  int direction = maxValue >= minValue ? 1 : -1;
  // Summed in long long, because value plus delta could overflow int before it is held to the
  // bounds.
  long long moved = static_cast<long long>(value) + static_cast<long long>(delta) * direction;
  int target = static_cast<int>(std::min<long long>(std::max<long long>(moved, low), high));
  if (target == value) return false;
  value = target;
  return true;
}

void Menu::Slider::draw(const Vector2D& menuPosition, const Vector2D& menuScale, bool highlighted,
                        TextWriter*) {
  float f = fraction();
  Vector2D trackSize = trackImage->getFrameSize() * menuScale;
  Vector2D base = menuPosition + trackPosition * menuScale;
  if (value != minValue && f != 0.0f) {
    int fillFrame = (trackImage->getFrameCount() >= 2 && highlighted) ? 1 : 0;
    int filled = static_cast<int>(f * static_cast<float>(trackImage->getFrameWidth()));
    trackImage->drawRegion(base, trackSize, IntRect(0, 0, filled, trackImage->getFrameHeight()),
                           0.0f, fillFrame, COLOR_WHITE);
  }
  int knobFrame = (knobImage->getFrameCount() >= 2 && highlighted) ? 1 : 0;
  knobImage->drawFrame(base + Vector2D(f * trackSize.x, 0.5f * trackSize.y), knobFrame, menuScale);
}
