#pragma once

#include <string>

// Random numbers. The first call of any of them seeds the C library generator
// with the time; code that calls rand() directly shares that sequence.
int randomInt(int min, int max);               // [min, max - 1]; min when the range is empty
float randomFloat(float a, float b);           // between the bounds, given in either order
double randomDouble(double x);                 // [0, x]
double randomDoubleBetween(double a, double b);
// Seeds the generator now, so that a run (or a test) can be repeated.
void seedRandom(unsigned int seed);
// Seeds with the time unless already seeded; every random function calls it.
void ensureRandomSeeded();

// Conversions used by the progress records and the property readers.
int stringToInt(const std::string& text);      // stream rules; 0 when no number can be read
std::string floatToString(float value);        // like %g: 0.5, 2, 1e+06
std::string intToString(int value);
bool isTrue(const std::string& text);          // "true" ignoring case

// "12,7" gives count 2 and the values 12 and 7. The caller deletes the array.
// Entries for empty fields are 0.
int* parseIntList(const std::string& text, int& count);
// int(v), truncating toward zero, with values beyond int pinned to its range
// and NaN read as 0, so that no conversion is undefined.
int truncateToInt(float v);
int countChar(const char* text, char c);
