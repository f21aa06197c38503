/*
 * Reads a slide list into a checked header and raw slide lines, leaving the meaning of each line's
 * fields to the slideshow.
 */
#include "Screens/SlideList.h"

#include <fstream>

#include "Misc/Log.h"
#include "Misc/NumberText.h"
#include "Misc/TextFields.h"

// Only a missing field gives the fallback; one that is present but empty is still read as a
// number.
float SlideList::number(const std::vector<std::string>& fields, size_t index, float fallback) {
  if (index >= fields.size()) return fallback;
  return static_cast<float>(readDouble(fields[index]));
}

bool SlideList::read(const std::string& listName) {
  name = listName;
  lines.clear();
  std::ifstream in;
  openLayoutFile(in, listName);

  std::vector<std::string> header;
  if (!readFields(in, ',', header) || header.size() < 3) {
    Log::game("Slide list %s refused: its first line must give the menu file and the slide's x "
              "and y",
              listName.c_str());
    return false;
  }
  menuFile = header[0];
  offset = Vector2D(number(header, 1, 0.0f), number(header, 2, 0.0f));
  defaultTime = number(header, 3, 0.0f);
  // The match is exact: " true" with a leading space counts as false.
  finishAtEnd = header.size() >= 5 && header[4] == "true";
  transitionTime = number(header, 5, 0.5f);

  std::vector<std::string> fields;
  int lineNumber = 1;
  while (readFields(in, ',', fields)) {
    ++lineNumber;
    if (fields.size() == 1 && fields[0].empty()) continue;
    lines.push_back(Line{lineNumber, fields});
  }
  return true;
}
