#pragma once

#include <string>
#include <vector>

#include "Screens/SlideshowScreen.h"

// The treasure gallery: a slideshow with one slide per treasure of the
// treasure list, found treasures first (with their picture once found),
// then the others (with their picture while missing). A treasure line is
// "name,missing picture,found picture[,seconds]"; the header is a slide
// list's, with the offsets at layout scale 1. Opened for a treasure just
// found, it starts on that treasure's slide, and closing it offers a post
// about the find.
class TreasuresScreen : public SlideshowScreen {
 public:
  TreasuresScreen(const Vector2D& alignment, const std::string& slideList,
                  const std::string& treasureName);

  void loadContent() override;
  void unloadContent() override;
  void slideshowFinished() override;

  // The treasure of each slide.
  std::vector<std::string> names;
  std::string treasureName;

 protected:
  void addSlide(const SlideList::Line& line, float defaultTime) override;
};
