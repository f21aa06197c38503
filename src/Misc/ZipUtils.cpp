/*
 * Inflates one compressed stream into a malloc'd buffer, trying again with more room until the
 * output fits or the caller's bound is reached. Each attempt starts over from the first input
 * byte, so the size of the first buffer decides how many passes are needed. The loop leaves its
 * outcome in one Failure value, and the code after it frees the decompressor and then either logs
 * and discards the buffer or hands it over.
 */
#include "Misc/ZipUtils.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>

#include "Misc/Log.h"

namespace {

// The first buffer when the caller gives no bound; it doubles from there.
const size_t INITIAL_BUFFER = 262144;
// A bound up to this size is allocated at once: the caller needs that much
// anyway (a layer's cells), and one pass of the inflater does it.
const size_t WHOLE_BOUND = 64u << 20;

enum Failure { NONE, MEMORY, CORRUPT, TOO_LARGE, UNKNOWN };

void logFailure(Failure failure) {
  switch (failure) {
    case MEMORY:
      Log::game("ZipUtils: Out of memory while decompressing map data!");
      break;
    case CORRUPT:
      Log::game("ZipUtils: Incorrect zlib compressed data!");
      break;
    case TOO_LARGE:
      Log::game("ZipUtils: Decompressed map data is larger than its layer!");
      break;
    default:
      Log::game("ZipUtils: Unknown error while decompressing map data!");
      break;
  }
}

// A gzip stream starts with the bytes 1f 8b; anything else, input shorter than two bytes included,
// goes to the zlib decoder.
bool isGzip(const unsigned char* in, size_t length) {
  return length >= 2 && in[0] == 0x1f && in[1] == 0x8b;
}

// One pass into the buffer; what follows the first stream is ignored.
libdeflate_result inflateInto(libdeflate_decompressor* inflater, bool gzip,
                              const unsigned char* in, size_t inLength, unsigned char* out,
                              size_t capacity, size_t* written) {
  size_t consumed = 0;
  return gzip ? libdeflate_gzip_decompress_ex(inflater, in, inLength, out, capacity, &consumed,
                                              written)
              : libdeflate_zlib_decompress_ex(inflater, in, inLength, out, capacity, &consumed,
                                              written);
}

}  // namespace

size_t ZipUtils::inflateMemory(const unsigned char* in, size_t inLength, unsigned char** out,
                               size_t maxLength) {
  *out = nullptr;
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  if (!inflater) {
    logFailure(MEMORY);
    return 0;
  }
  const bool gzip = isGzip(in, inLength);
  // Without a bound, 100000 input bytes start with a buffer of 400000, while 1000 bytes start with
  // INITIAL_BUFFER.
  size_t capacity = maxLength <= WHOLE_BOUND ? maxLength : std::max(INITIAL_BUFFER, inLength * 4);
  capacity = std::min(capacity, maxLength);
  unsigned char* buffer = nullptr;
  size_t written = 0;
  Failure failure = NONE;
  for (;;) {
    // At least one byte is requested, because realloc may return null for size 0 and that would
    // read as out of memory. The separate pointer keeps the old buffer reachable for the free
    // below when realloc fails.
    unsigned char* bigger = static_cast<unsigned char*>(std::realloc(buffer, std::max<size_t>(capacity, 1)));
    if (!bigger) {
      failure = MEMORY;
      break;
    }
    buffer = bigger;
    libdeflate_result result = inflateInto(inflater, gzip, in, inLength, buffer, capacity, &written);
    if (result == LIBDEFLATE_SUCCESS) break;
    if (result == LIBDEFLATE_BAD_DATA) {
      failure = CORRUPT;
      break;
    }
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE) {
      failure = UNKNOWN;
      break;
    }
    if (capacity >= maxLength) {
      failure = TOO_LARGE;
      break;
    }
    // Comparing with half the bound keeps the doubling from overflowing and makes the last attempt
    // use exactly maxLength, after which too little space means TOO_LARGE.
    capacity = capacity > maxLength / 2 ? maxLength : capacity * 2;
  }
  libdeflate_free_decompressor(inflater);
  if (failure != NONE) {
    logFailure(failure);
    std::free(buffer);
    return 0;
  }
  *out = buffer;
  return written;
}
