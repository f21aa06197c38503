/*
 * Reads numbers with the C library and limits integers to int range, so "99999999999" gives
 * INT_MAX.
 */
#include "Misc/NumberText.h"

#include <climits>
#include <cstdlib>

int readLong(const std::string& text) {
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double readDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

int clampToInt(double value) {
  // NaN is the one value unequal to itself; converting it to int is undefined.
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}
