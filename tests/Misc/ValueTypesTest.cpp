/*
 * Pins down exact results of the small value helpers: vectors, rectangles, text and number
 * conversions, random ranges and Base64 decoding. Table-driven tests run their cases through one
 * loop that adds the input text to the failure message. The random tests depend on the generator
 * behind std::rand(), which is shared state, so each seeds it before drawing. The Base64 table
 * goes through decode(), which supplies the output buffer, while the allocating wrapper gets its
 * own test because the caller must free its result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Misc/Base64.h"
#include "Misc/IntRect.h"
#include "Misc/Utilities.h"
#include "Misc/Vector2D.h"

TEST(Vector2D, ArithmeticIsComponentWise) {
  EXPECT_EQ(Vector2D(1, 2) - Vector2D(3, 5), Vector2D(-2, -3));
  EXPECT_EQ(Vector2D(1, 2) + Vector2D(3, 5), Vector2D(4, 7));
  EXPECT_EQ(Vector2D(2, 3) * Vector2D(4, 5), Vector2D(8, 15));
  EXPECT_EQ(Vector2D(6, 8) / Vector2D(2, 4), Vector2D(3, 2));
  EXPECT_EQ(Vector2D(2.5f), Vector2D(2.5f, 2.5f));
  Vector2D v(1, 1);
  // (1, 1) becomes (2, 3), then (6, 9), then (5, 8); another order of the three steps would end
  // elsewhere.
  v += Vector2D(1, 2);
  v *= Vector2D(3, 3);
  v -= Vector2D(1, 1);
  EXPECT_EQ(v, Vector2D(5, 8));
  EXPECT_TRUE(Vector2D(1, 2) != Vector2D(1, 3));
}

TEST(Vector2D, DivisionByAZeroComponentGivesZero) {
  // One zero divisor clears both components: the x quotient would be 3, yet the result is (0, 0).
  EXPECT_EQ(Vector2D(6, 8) / Vector2D(2, 0), Vector2D(0, 0));
  EXPECT_EQ(Vector2D(6, 8) / Vector2D(0, 2), Vector2D(0, 0));
}

TEST(Vector2D, Lengths) {
  EXPECT_FLOAT_EQ(Vector2D(3, 4).length(), 5.0f);
  EXPECT_FLOAT_EQ(Vector2D(3, 4).lengthSquared(), 25.0f);
  EXPECT_FLOAT_EQ(Vector2D(1, 1).distanceSquared(Vector2D(4, 5)), 25.0f);
}

TEST(IntRect, EqualityComparesAllFields) {
  EXPECT_EQ(IntRect(1, 2, 3, 4), IntRect(1, 2, 3, 4));
  EXPECT_NE(IntRect(1, 2, 3, 4), IntRect(1, 2, 3, 5));
}

TEST(Conversions, StringToInt) {
  // Leading blanks are skipped and reading stops at the first character that is no digit. Text
  // without a number gives 0, and so does one past the largest int, which is not clamped.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"42abc", 42}, {" 7", 7}, {"abc", 0}, {"-3", -3}, {"", 0},
               {"2147483647", 2147483647}, {"2147483648", 0}, {"+5", 5}};
  for (const Case& c : cases) EXPECT_EQ(stringToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Conversions, NumberTexts) {
  EXPECT_EQ(floatToString(0.25f), "0.25");
  EXPECT_EQ(floatToString(2.0f), "2");
  EXPECT_EQ(floatToString(0.5f), "0.5");
  // A million already switches to exponent form, so these texts are not always plain digits.
  EXPECT_EQ(floatToString(1000000.0f), "1e+06");
  EXPECT_EQ(floatToString(0.1f), "0.1");
  EXPECT_EQ(intToString(-3), "-3");
  EXPECT_EQ(intToString(0), "0");
}

TEST(Conversions, IsTrue) {
  EXPECT_TRUE(isTrue("TRUE"));
  EXPECT_TRUE(isTrue("true"));
  EXPECT_TRUE(isTrue("True"));
  // The whole text has to be the word, in any of the casings above; a number or one extra letter
  // makes it false.
  EXPECT_FALSE(isTrue("1"));
  EXPECT_FALSE(isTrue(""));
  EXPECT_FALSE(isTrue("truee"));
}

TEST(Conversions, ParseIntList) {
  // The count is the number of commas plus one, while values are packed to the front. Fractions
  // are cut toward zero, so -1.9 gives -1, and a field without a number gives 0.
  struct Case {
    const char* text;
    std::vector<int> values;
  } cases[] = {
      {"12,7", {12, 7}},
      {"3", {3}},
      {"1.9,-1.9", {1, -1}},
      {" 4, x", {4, 0}},
      // Empty fields count but give no value: the tail stays 0.
      {"1,,2", {1, 2, 0}},
      {",5", {5, 0}},
  };
  for (const Case& c : cases) {
    // No list has -1 fields, so the call must have written the count. The array belongs to the
    // caller and is released with delete[].
    int count = -1;
    int* values = parseIntList(c.text, count);
    ASSERT_EQ(count, static_cast<int>(c.values.size())) << c.text;
    for (int i = 0; i < count; ++i) EXPECT_EQ(values[i], c.values[i]) << c.text << " [" << i << "]";
    delete[] values;
  }
}

TEST(Conversions, CountChar) {
  EXPECT_EQ(countChar("a b  c", ' '), 3);
  EXPECT_EQ(countChar("abc", ' '), 0);
  EXPECT_EQ(countChar("", ' '), 0);
}

TEST(Random, RangesHold) {
  seedRandom(12345);
  for (int i = 0; i < 20000; ++i) {
    // With the bounds in order the upper one is excluded: 2 never comes up.
    int a = randomInt(0, 2);
    ASSERT_TRUE(a == 0 || a == 1);
    int b = randomInt(5, 2);  // bounds not swapped: [5, 7]
    ASSERT_GE(b, 5);
    ASSERT_LE(b, 7);
    // Unlike randomInt, this one takes its bounds in either order.
    float f = randomFloat(5.0f, 1.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 5.0f);
    double d = randomDoubleBetween(-2.0, 3.0);
    ASSERT_GE(d, -2.0);
    ASSERT_LE(d, 3.0);
    double e = randomDouble(4.0);
    ASSERT_GE(e, 0.0);
    ASSERT_LE(e, 4.0);
  }
  // Equal bounds are an empty range: no division by zero, the lower bound comes back.
  EXPECT_EQ(randomInt(3, 3), 3);
}

TEST(Random, SeedingRepeatsTheSequence) {
  seedRandom(99);
  int first[5];
  for (int& v : first) v = randomInt(0, 1000);
  seedRandom(99);
  for (int v : first) EXPECT_EQ(randomInt(0, 1000), v);
  // Code that calls rand() directly shares the sequence.
  seedRandom(7);
  int viaRand = std::rand();
  seedRandom(7);
  // One rand() value is taken modulo the width of the range, here 2147483647 - 0, and the lower
  // bound is added.
  EXPECT_EQ(randomInt(0, 2147483647), viaRand % 2147483647);
}

namespace {

struct Decoded {
  std::string bytes;
  int errors;
};

Decoded decode(const std::string& text) {
  // Four characters carry three bytes; the extra one keeps the buffer non-empty for empty text.
  // "TWFu" gets 4 * 3 / 4 + 1 = 4 bytes.
  std::vector<unsigned char> out(text.size() * 3 / 4 + 1);
  // A start value that no case produces, so a length left unset would show.
  size_t length = 12345;
  int errors = base64Decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                            out.data(), length);
  return Decoded{std::string(reinterpret_cast<char*>(out.data()), length), errors};
}

}  // namespace

TEST(Base64, DecodeTable) {
  struct Case {
    const char* text;
    const char* bytes;
    int errors;
  } cases[] = {
      {"TWFu", "Man", 0},       {"TWE=", "Ma", 0},     {"TQ==", "M", 0},
      {"TW\nFu", "Man", 0},     {"T W\tF u", "Man", 0}, {"", "", 0},
      {"TQ==TWFu", "M", 0},     // the first '=' ends the input
      {"TWF", "", 0},           // an unpadded incomplete group is dropped
      {"TWFuTWE=", "ManMa", 0}, {"aGVsbG8gd29ybGQ=", "hello world", 0},
  };
  for (const Case& c : cases) {
    Decoded d = decode(c.text);
    EXPECT_EQ(d.bytes, c.bytes) << c.text;
    EXPECT_EQ(d.errors, c.errors) << c.text;
  }
}

TEST(Base64, OneCharacterBeforePaddingIsAnError) {
  testing::internal::CaptureStderr();
  // One character carries 6 bits and a byte needs 8, hence the 2 missing bits in the message.
  Decoded d = decode("T=");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(d.bytes, "");
  EXPECT_EQ(d.errors, 1);
  EXPECT_EQ(err, "base64Decode: encoding incomplete: at least 2 bits missing");
}

TEST(Base64, UtilsAllocatesOrFailsCleanly) {
  // Decodes to the bytes 0 to 4, so each byte equals its index.
  const char good[] = "AAECAwQ=";
  unsigned char* out = nullptr;
  size_t n = Base64Utils(reinterpret_cast<const unsigned char*>(good), std::strlen(good), &out);
  ASSERT_EQ(n, 5u);
  ASSERT_NE(out, nullptr);
  for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(out[i], i);
  std::free(out);

  // "AAEC" is a complete group, but the lone "A" before the padding fails the whole call. The
  // pointer still holds the freed address here, so the null check shows that a failure overwrites
  // it.
  const char bad[] = "AAECA=";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  n = Base64Utils(reinterpret_cast<const unsigned char*>(bad), std::strlen(bad), &out);
  std::string printed = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(printed, "Base64Utils: error decoding");
}
