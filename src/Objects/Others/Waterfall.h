#pragma once

#include "Objects/Others/WaterStrip.h"

// A vertical strip of falling (or, as a "fountain", rising) water: the
// picture scrolls at half the flow velocity, and the strip is cut into
// slices that grow from thin ones at the top, where the water looks
// squeezed, to one long slice that shows the rest stretched. "image2", when
// given, is the half-transparent layer's picture (else the first one, half
// a width aside); "xWrap" "true" repeats the picture across the width at
// its own scale instead of stretching one width over it. Updated and drawn
// every frame, near the camera or not. Kind 16.
class Waterfall : public WaterStrip {
 public:
  Waterfall(const Vector2D& centre, const Vector2D& size, const Vector2D& velocity,
            const PropertyMap& properties);
  ~Waterfall() override;

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;

  BrushFrame* getSecondBrush() const { return secondBrush; }
  bool isXWrap() const { return xWrap; }
  // The scroll distance after which the offset starts again (signed like
  // the flow; 0 without a vertical flow).
  float wrapPeriod() const;

 private:
  BrushFrame* secondBrush;  // owned; null without "image2"
  bool xWrap;
};
