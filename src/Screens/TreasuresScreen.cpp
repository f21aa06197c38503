#include "Screens/TreasuresScreen.h"

TreasuresScreen::TreasuresScreen(const Vector2D& alignment, const std::string& slideList,
                                 const std::string& treasureName)
    : SlideshowScreen(alignment, slideList), treasureName(treasureName) {
  name = "TreasureScreen";
}
