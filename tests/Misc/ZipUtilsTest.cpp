/*
 * Inflates streams built in memory and compares the bytes, or for bad streams the single log line,
 * with what is expected. Test data comes from pattern(), is packed by deflateBytes() and unpacked
 * through inflated(), which also frees the buffer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Misc/ZipUtils.h"
#include "support/Deflate.h"
#include "support/LogCapture.h"

namespace {

std::string pattern(size_t length) {
  std::string bytes(length, '\0');
  // The i / 1000 term shifts the repeating pattern by one every 1000 bytes, so a block copied to
  // the wrong place is noticed: byte 1000 is 7001 & 0xFF = 89, not 88.
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + i / 1000) & 0xFF);
  return bytes;
}

// Inflates and hands back the result as text; "" on failure.
std::string inflated(const std::string& stream, size_t maxLength = static_cast<size_t>(-1)) {
  // Starts as a non-null value so that a failing call has to set it to null itself. Failure and an
  // empty stream both come back as "", which is why the failing cases check the log as well.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  size_t length = ZipUtils::inflateMemory(reinterpret_cast<const unsigned char*>(stream.data()),
                                          stream.size(), &out, maxLength);
  if (!out) {
    EXPECT_EQ(length, 0u);
    return std::string();
  }
  std::string result(reinterpret_cast<char*>(out), length);
  std::free(out);
  return result;
}

}  // namespace

TEST(ZipUtils, GzipAndZlibStreamsInflateBeyondTheFirstBuffer) {
  const std::string data = pattern(1000003);  // four times the first 256 KiB buffer, and odd
  EXPECT_EQ(inflated(deflateBytes(data, true)), data);
  EXPECT_EQ(inflated(deflateBytes(data, false)), data);
  EXPECT_EQ(inflated(deflateBytes(data, true), data.size()), data);  // exactly the limit
  EXPECT_EQ(inflated(deflateBytes("", true)), "");
}

TEST(ZipUtils, BadStreamsFailWithTheirLogLine) {
  const std::string data = pattern(5000);
  const std::string gzip = deflateBytes(data, true);
  struct Case {
    const char* what;
    std::string stream;
    size_t maxLength;
    const char* line;
  } cases[] = {
      {"cut short", gzip.substr(0, gzip.size() / 2), static_cast<size_t>(-1),
       "[QUARVL]: ZipUtils: Incorrect zlib compressed data!"},
      {"no stream at all", "not compressed at all", static_cast<size_t>(-1),
       "[QUARVL]: ZipUtils: Incorrect zlib compressed data!"},
      {"empty input", "", static_cast<size_t>(-1),
       "[QUARVL]: ZipUtils: Incorrect zlib compressed data!"},
      {"preset dictionary", deflateBytes(data, false, "dictionary"), static_cast<size_t>(-1),
       "[QUARVL]: ZipUtils: Incorrect zlib compressed data!"},
      {"one byte over the limit", gzip, data.size() - 1,
       "[QUARVL]: ZipUtils: Decompressed map data is larger than its layer!"},
      // A few kilobytes that would unpack into 64 MiB stop at the limit.
      {"bomb", deflateBytes(std::string(64u << 20, '\0'), true), 1u << 20,
       "[QUARVL]: ZipUtils: Decompressed map data is larger than its layer!"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, since the comparison below demands exactly one line and
    // nothing left from the case before.
    LogCapture log;
    EXPECT_EQ(inflated(c.stream, c.maxLength), "") << c.what;
    EXPECT_EQ(log.lines, std::vector<std::string>{c.line}) << c.what;
  }
}
