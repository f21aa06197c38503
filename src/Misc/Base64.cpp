#include "Misc/Base64.h"

#include <cstdio>
#include <cstdlib>

int base64Decode(const unsigned char* input, size_t length, unsigned char* output,
                 size_t& outLength) {
  static const char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  bool member[256] = {false};
  unsigned int value[256] = {0};
  for (unsigned int i = 0; i < 64; ++i) {
    member[static_cast<unsigned char>(alphabet[i])] = true;
    value[static_cast<unsigned char>(alphabet[i])] = i;
  }

  outLength = 0;
  if (length == 0) return 0;

  unsigned long bits = 0;
  int n = 0;
  bool padded = false;
  size_t written = 0;
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = input[i];
    if (c == '=') {
      padded = true;
      break;
    }
    if (!member[c]) continue;
    bits += value[c];
    ++n;
    if (n == 4) {
      output[written++] = static_cast<unsigned char>(bits >> 16);
      output[written++] = static_cast<unsigned char>(bits >> 8);
      output[written++] = static_cast<unsigned char>(bits);
      bits = 0;
      n = 0;
    } else {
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
  if (base64Decode(input, length, *output, decoded) != 0) {
    std::printf("Base64Utils: error decoding");
    std::fflush(stdout);
    std::free(*output);
    *output = nullptr;
    return 0;
  }
  return decoded;
}
