#pragma once

#include <string>
#include <vector>

#include "Misc/Vector2D.h"

// A slide list (".dat" in the plain content folder), as the slideshows read
// it. The first line is the header, "menu,x,y[,time[,finish[,fade]]]": the
// overlay menu file ("" for none), the slide's offset in pixels, the default
// seconds of a slide (0 or less waits for the player), "true" when going
// past the last slide ends the show, and the seconds of a cross-fade. Every
// further line that is not empty names one slide; what its fields mean is
// the slideshow's business. Lines are trimmed and cut at every comma, fields
// are not trimmed, and text that is no number reads as 0.
class SlideList {
 public:
  struct Line {
    int number;  // in the file, counting from 1
    std::vector<std::string> fields;
  };

  // Reads the list. A missing file stops the program ("fileFound"). False,
  // with a log line, when the header lacks the menu and offset fields: the
  // list is then refused and holds no slide lines.
  bool read(const std::string& name);

  // The number field at index, or fallback when the line has no such field.
  static float number(const std::vector<std::string>& fields, size_t index, float fallback);

  std::string name;
  std::string menuFile;
  Vector2D offset;
  float defaultTime = 0.0f;
  bool finishAtEnd = false;
  float transitionTime = 0.5f;
  std::vector<Line> lines;
};
