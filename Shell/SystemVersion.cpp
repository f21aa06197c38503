/*
 * Walks both texts with an index each: where both stand on a digit, the whole runs are compared as
 * numbers, otherwise single characters are.
 */
#include "Shell/SystemVersion.h"

#include <cctype>

namespace {

// The cast is needed because isdigit is undefined for negative char values.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Compares the digit runs starting at i and j and moves past them.
int compareNumbers(const std::string& a, size_t& i, const std::string& b, size_t& j) {
  while (i < a.size() && a[i] == '0' && i + 1 < a.size() && isDigit(a[i + 1])) ++i;
  while (j < b.size() && b[j] == '0' && j + 1 < b.size() && isDigit(b[j + 1])) ++j;
  // Leading zeros are skipped but the last digit stays, so "00" equals "0".
  size_t startA = i;
  size_t startB = j;
  while (i < a.size() && isDigit(a[i])) ++i;
  while (j < b.size() && isDigit(b[j])) ++j;
  size_t lengthA = i - startA;
  size_t lengthB = j - startB;
  // Without leading zeros the longer run is the larger number, so nothing is converted and nothing
  // can overflow.
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  int order = a.compare(startA, lengthA, b, startB, lengthB);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

namespace SystemVersion {

int compare(const std::string& a, const std::string& b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      int order = compareNumbers(a, i, b, j);
      if (order != 0) return order;
    } else {
      if (a[i] != b[j])
        return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
      ++i;
      ++j;
    }
  }
  // The text with something left is higher: "6.0" ranks above "6".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool isAtLeast(const std::string& version, const std::string& minimum) {
  return compare(version, minimum) >= 0;
}

}  // namespace SystemVersion
