#pragma once

#include <string>

#include "Screens/SlideshowScreen.h"

// Stands in for the treasure gallery: a slideshow that keeps the name of the
// treasure it opens on.
class TreasuresScreen : public SlideshowScreen {
 public:
  TreasuresScreen(const Vector2D& alignment, const std::string& slideList,
                  const std::string& treasureName);

  std::string treasureName;
};
