#include "Misc/ZipUtils.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Misc/Log.h"

namespace {

const size_t INITIAL_BUFFER = 262144;
// Window bits 15 with 32 added: zlib detects a gzip or a zlib header.
const int WINDOW_BITS = 15 + 32;
// What one inflate call is handed at a time, so lengths fit zlib's uInt.
const size_t CHUNK_LIMIT = UINT_MAX / 2;

enum Failure { NONE, VERSION, MEMORY, CORRUPT, TOO_LARGE, UNKNOWN };

void logFailure(Failure failure) {
  switch (failure) {
    case VERSION:
      Log::game("ZipUtils: Incompatible zlib version!");
      break;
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

Failure failureOf(int code) {
  switch (code) {
    case Z_VERSION_ERROR:
      return VERSION;
    case Z_MEM_ERROR:
      return MEMORY;
    case Z_DATA_ERROR:
    case Z_NEED_DICT:
      return CORRUPT;
    default:
      return UNKNOWN;
  }
}

}  // namespace

size_t ZipUtils::inflateMemory(const unsigned char* in, size_t inLength, unsigned char** out,
                               size_t maxLength) {
  *out = nullptr;
  z_stream stream = {};
  stream.next_in = const_cast<Bytef*>(in);
  stream.avail_in = 0;
  int code = inflateInit2(&stream, WINDOW_BITS);
  if (code != Z_OK) {
    logFailure(failureOf(code));
    return 0;
  }

  size_t capacity = std::min(INITIAL_BUFFER, maxLength);
  unsigned char* buffer = static_cast<unsigned char*>(std::malloc(std::max<size_t>(capacity, 1)));
  unsigned char extra = 0;
  size_t written = 0;
  size_t consumed = 0;
  Failure failure = buffer ? NONE : MEMORY;
  bool ended = false;
  while (failure == NONE && !ended) {
    if (written == capacity) {
      if (capacity >= maxLength) {
        // Full at the limit: one more byte of output means the data is too large.
        stream.next_out = &extra;
        stream.avail_out = 1;
      } else {
        size_t grown = capacity > maxLength / 2 ? maxLength : capacity * 2;
        unsigned char* bigger = static_cast<unsigned char*>(std::realloc(buffer, grown));
        if (!bigger) {
          failure = MEMORY;
          break;
        }
        buffer = bigger;
        capacity = grown;
      }
    }
    bool probing = written == capacity && capacity >= maxLength;
    if (!probing) {
      stream.next_out = buffer + written;
      stream.avail_out = static_cast<uInt>(std::min(capacity - written, CHUNK_LIMIT));
    }
    size_t inChunk = std::min(inLength - consumed, CHUNK_LIMIT);
    stream.next_in = const_cast<Bytef*>(in + consumed);
    stream.avail_in = static_cast<uInt>(inChunk);
    uInt outBefore = stream.avail_out;
    code = inflate(&stream, Z_NO_FLUSH);
    size_t produced = outBefore - stream.avail_out;
    consumed += inChunk - stream.avail_in;
    if (probing) {
      if (produced > 0) {
        failure = TOO_LARGE;
        break;
      }
    } else {
      written += produced;
    }
    if (code == Z_STREAM_END) {
      ended = true;
    } else if (code == Z_BUF_ERROR) {
      // No progress although there was room: the input ends before the stream.
      if (stream.avail_out > 0) failure = CORRUPT;
    } else if (code != Z_OK) {
      failure = failureOf(code);
    }
  }
  inflateEnd(&stream);
  if (failure != NONE) {
    logFailure(failure);
    std::free(buffer);
    return 0;
  }
  *out = buffer;
  return written;
}
