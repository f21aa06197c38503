/*
 * Decodes Base64 text into the caller's buffer or into one it allocates. Unbroken groups of four
 * letters take a fast path; anything else goes letter by letter through a bit accumulator, and the
 * fast path resumes only at a group boundary.
 */
#include "Misc/Base64.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Each character's value in the alphabet; 0xFF for the others.
struct Alphabet {
  Alphabet() {
    static const char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (unsigned char& v : value) v = 0xFF;
    for (unsigned int i = 0; i < 64; ++i) value[static_cast<unsigned char>(letters[i])] = static_cast<unsigned char>(i);
  }
  unsigned char value[256];
};

}  // namespace

int base64Decode(const unsigned char* input, size_t length, unsigned char* output,
                 size_t& outLength) {
  static const Alphabet alphabet;
  const unsigned char* value = alphabet.value;

  outLength = 0;
  if (length == 0) return 0;

  unsigned long bits = 0;
  int n = 0;
  bool padded = false;
  size_t written = 0;
  size_t i = 0;
  while (i < length) {
    // Four letters in a row at a group's start: three bytes at once.
    if (n == 0 && i + 4 <= length) {
      unsigned int a = value[input[i]];
      unsigned int b = value[input[i + 1]];
      unsigned int c = value[input[i + 2]];
      unsigned int d = value[input[i + 3]];
      // Letter values stay below 64 while 0xFF sets higher bits, so one test of the OR turns away
      // a group with any other byte, '=' included. "TWFu" gives 19, 22, 5, 46 and so the bytes 77,
      // 97, 110.
      if ((a | b | c | d) < 64) {
        unsigned long group = a << 18 | b << 12 | c << 6 | d;
        output[written++] = static_cast<unsigned char>(group >> 16);
        output[written++] = static_cast<unsigned char>(group >> 8);
        output[written++] = static_cast<unsigned char>(group);
        i += 4;
        continue;
      }
    }
    unsigned char c = input[i++];
    if (c == '=') {
      padded = true;
      break;
    }
    // A skipped byte does not count in n, so a group split by a line break still decodes as one.
    if (value[c] == 0xFF) continue;
    bits += value[c];
    ++n;
    if (n == 4) {
      output[written++] = static_cast<unsigned char>(bits >> 16);
      output[written++] = static_cast<unsigned char>(bits >> 8);
      output[written++] = static_cast<unsigned char>(bits);
      bits = 0;
      n = 0;
    } else {
      // The shift follows each letter, so at the padding two letters fill 18 bits and three fill
      // 24. That is why one byte is taken with >> 10 below, and two with >> 16 and >> 8.
      bits <<= 6;
    }
  }

  int errors = 0;
  if (padded) {
    if (n == 3) {
      output[written++] = static_cast<unsigned char>(bits >> 16);
      output[written++] = static_cast<unsigned char>(bits >> 8);
    } else if (n == 2) {
      output[written++] = static_cast<unsigned char>(bits >> 10);
    } else if (n == 1) {
      std::fprintf(stderr, "base64Decode: encoding incomplete: at least 2 bits missing");
      ++errors;
    }
  }
  outLength = written;
  return errors;
}

size_t Base64Utils(const unsigned char* input, size_t length, unsigned char** output) {
  *output = static_cast<unsigned char*>(std::malloc(length * 3 / 4 + 1));
  if (!*output) return 0;
  size_t decoded = 0;
  // Only an error frees the buffer. Empty input also returns 0, but with a live buffer that the
  // caller still has to free.
  if (base64Decode(input, length, *output, decoded) != 0) {
    std::printf("Base64Utils: error decoding");
    std::fflush(stdout);
    std::free(*output);
    *output = nullptr;
    return 0;
  }
  return decoded;
}
