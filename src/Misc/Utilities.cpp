/*
 * The random functions share the C library generator and the flag that records its seeding, so a
 * seedRandom call made before the first draw fixes the whole sequence. The text conversions report
 * no errors: unreadable numbers come back as 0.
 */
#include "Misc/Utilities.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <vector>

namespace {
bool randomSeeded = false;
}

void seedRandom(unsigned int seed) {
  std::srand(seed);
  randomSeeded = true;
}

void ensureRandomSeeded() {
  if (!randomSeeded) seedRandom(static_cast<unsigned int>(std::time(nullptr)));
}

int randomInt(int min, int max) {
  ensureRandomSeeded();
  int r = std::rand();
  // Level data can give equal bounds; a remainder by zero would stop the game.
  long long range = static_cast<long long>(max) - min;
  if (range == 0) return min;
  // The range is held in long long because max - min can overflow int. With bounds 3 and 7 and a
  // draw of 10, 10 % 4 is 2 and the result is 5.
  return static_cast<int>(min + (r % range));
}

float randomFloat(float a, float b) {
  ensureRandomSeeded();
  // Where RAND_MAX is 2147483647, the largest draws round up to 2147483648 as floats, so f can be
  // exactly 1 and the upper bound can come out.
  float f = static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
  if (a > b) return b + (a - b) * f;
  return a + (b - a) * f;
}

double randomDouble(double x) {
  ensureRandomSeeded();
  return static_cast<double>(std::rand()) * (1.0 / 2147483648.0) * x;
}

double randomDoubleBetween(double a, double b) {
  ensureRandomSeeded();
  double f = static_cast<double>(std::rand()) * (1.0 / 2147483648.0);
  if (a > b) return b + (a - b) * f;
  return a + (b - a) * f;
}

int stringToInt(const std::string& text) {
  // "12px" gives 12, since reading stops at the first character that does not fit; a number beyond
  // int sets the fail bit and gives 0.
  std::istringstream stream(text);
  int value = 0;
  stream >> value;
  if (stream.fail()) return 0;
  return value;
}

std::string floatToString(float value) {
  std::ostringstream stream;
  stream << value;
  return stream.str();
}

std::string intToString(int value) { return std::to_string(value); }

bool isTrue(const std::string& text) {
  if (text.size() != 4) return false;
  static const char word[] = "true";
  for (size_t i = 0; i < 4; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  }
  return true;
}

int* parseIntList(const std::string& text, int& count) {
  count = 1;
  for (char c : text) {
    if (c == ',') ++count;
  }
  int* values = new int[count]();
  // strtok_r overwrites separators in its input, so it works on a terminated copy.
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  char* saveptr = nullptr;
  int index = 0;
  for (char* token = strtok_r(copy.data(), ",", &saveptr); token && index < count;
       token = strtok_r(nullptr, ",", &saveptr)) {
    values[index++] = static_cast<int>(std::atof(token));
  }
  return values;
}

int countChar(const char* text, char c) {
  int hits = 0;
  // strchr also finds the terminator, so searching for '\0' would go on past the end of the text.
  if (!text || c == '\0') return 0;
  for (const char* p = std::strchr(text, c); p; p = std::strchr(p + 1, c)) ++hits;
  return hits;
}

int truncateToInt(float v) {
  if (!(v == v)) return 0;
  // 2147483520 is the largest float below 2^31; the next one no longer fits an int.
  if (v >= 2147483520.0f) return INT_MAX;
  if (v <= -2147483520.0f) return INT_MIN;
  return static_cast<int>(v);
}
