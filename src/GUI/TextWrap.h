#pragma once

#include <functional>
#include <string>
#include <vector>

// Breaks a text into lines no wider than width, at spaces; a line feed
// starts a new line, and a word wider than width stands on a line of its
// own. measure gives the width of a line of text.
std::vector<std::string> wrapText(const std::string& text, float width,
                                  const std::function<float(const std::string&)>& measure);
