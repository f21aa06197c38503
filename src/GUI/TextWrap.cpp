/*
 * Fills each line greedily with words and starts a new one when the next word would make it too
 * wide.
 */
#include "GUI/TextWrap.h"

#include <sstream>

std::vector<std::string> wrapText(const std::string& text, float width,
                                  const std::function<float(const std::string&)>& measure) {
  std::vector<std::string> result;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word;
    std::string line;
    while (words >> word) {
      std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && measure(longer) > width) {
        result.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    // A blank paragraph puts an empty line here, so blank lines within the text are kept.
    result.push_back(line);
  }
  return result;
}
