#pragma once

#include <string>

// Numbers read from description files the way the C library reads them
// (leading blanks skipped, reading stops at the first character that cannot
// continue the number, 0 when there is none), but never outside int range.
int readLong(const std::string& text);
double readDouble(const std::string& text);
// A double truncated toward zero, kept inside int range (NaN gives 0).
int clampToInt(double value);
