#pragma once

#include <cstddef>

// Decompression of the tile-layer data of TMX levels.
namespace ZipUtils {

// Inflates a gzip or zlib stream (the header is detected). On success the
// result is a malloc'd buffer in *out (the caller frees it) and its length;
// on failure one line is logged, *out is null and the length 0. An output
// longer than maxLength is a failure, so a small layer cannot unpack into
// gigabytes.
size_t inflateMemory(const unsigned char* in, size_t inLength, unsigned char** out,
                     size_t maxLength = static_cast<size_t>(-1));

}  // namespace ZipUtils
