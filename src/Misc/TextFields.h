#pragma once

#include <fstream>
#include <string>
#include <vector>

// The line handling of the game's layout files (menus, HUD, popups): each
// line trimmed of white space at both ends, then cut at every separator.
// Adjacent separators give an empty field between them, a leading or
// trailing one an empty first or last field; fields are not trimmed.
std::vector<std::string> splitFields(const std::string& text, char separator);
std::string trimmed(const std::string& text);
// The next line of the stream, trimmed and split; false at the end.
bool readFields(std::istream& in, char separator, std::vector<std::string>& fields);

// Opens a layout file of the plain content folder; a file that cannot be
// opened stops the program ("fileFound"), as every content reader does.
void openLayoutFile(std::ifstream& in, const std::string& name);
