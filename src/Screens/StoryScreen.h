#pragma once

#include <string>

#include "Screens/SlideshowScreen.h"

// The story before play, or the ending after the last level: a full-screen
// slideshow that leads on when it ends or the player leaves it. Without
// goToMap the main menu follows; with it the map, after a save.
class StoryScreen : public SlideshowScreen {
 public:
  StoryScreen(const Vector2D& alignment, const std::string& slideList, bool goToMap);
  void slideshowFinished() override;

  bool goToMap;
};
