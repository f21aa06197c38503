#pragma once

#include <istream>
#include <string>

// Reads a password: from the terminal without echo when standard input is
// one (and not forced to read plainly), else one line of the stream. False
// at the end of the input.
bool readPassword(const std::string& prompt, std::istream& in, bool plain, std::string* password);
