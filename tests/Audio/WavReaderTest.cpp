/*
 * Builds WAV files in memory, hands them to WavReader and checks the verdict, the PCM data and the
 * log line. The table test writes its cases to disk and goes through read, which covers opening
 * and decoding together, while the layout test gives the bytes straight to parse. The last two
 * tests pass paths that hold no regular file. A new LogCapture is made before each read, so the
 * lines compared belong to that read alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Audio/WavReader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace {

// The line expected when no usable format can be had: an empty or foreign file, a header cut
// short, a missing format chunk or a sample rate of 0. It is compared whole, so a changed
// character fails the test.
const char* const FORMAT_FAILED =
    "MyGetOpenALAudioData: AudioFileGetProperty(kAudioFileProperty_DataFormat) FAILED, Error = -1";

// The data length follows from the layout: 2 channels of 16 bits and 100 frames make 100 * 2 * 16
// / 8 = 400 bytes.
WavFile pcm(int channels, int bits, int frames) {
  WavFile w;
  w.channels = channels;
  w.bitsPerSample = bits;
  w.data = std::string(static_cast<size_t>(frames * channels * bits / 8), '\x11');
  return w;
}

TEST(WavReader, ReadsSoundFilesAndRefusesBrokenOnes) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    int frames;        // when ok
    const char* line;  // the log line when refused
  };
  std::vector<Case> cases;
  cases.push_back({"8-bit mono", pcm(1, 8, 100).bytes(), true, 100, nullptr});
  cases.push_back({"16-bit stereo", pcm(2, 16, 100).bytes(), true, 100, nullptr});
  {
    WavFile w = pcm(2, 16, 50);
    w.formatTag = 0xFFFE;
    cases.push_back({"extensible PCM", w.bytes(), true, 50, nullptr});
  }
  {
    WavFile w = pcm(1, 16, 40);
    // The explicit length keeps the embedded zeros: 4 bytes of id, 4 of size (3), 3 of content and
    // 1 of padding make 12. A reader that skipped 3 bytes instead of 4 would look for the next
    // chunk one byte early.
    w.chunkBeforeData = std::string("LIST\x03\0\0\0abc\0", 12);  // odd size, padded
    cases.push_back({"odd-sized chunk before the data", w.bytes(), true, 40, nullptr});
  }
  {
    WavFile w = pcm(2, 16, 10);
    // This makes 43 bytes at 4 bytes a frame, so 10 frames are kept and the size check below
    // expects 40 bytes.
    w.data += "\x01\x02\x03";  // three bytes of a frame that never ended
    cases.push_back({"partial last frame", w.bytes(), true, 10, nullptr});
  }
  {
    WavFile w = pcm(1, 16, 30);
    // Just 60 bytes follow the header, so the count must come from what is there, 60 / 2 = 30
    // frames, and not from the declared size.
    w.declaredDataSize = 100000;  // the file was cut short while writing
    cases.push_back({"data chunk longer than the file", w.bytes(), true, 30, nullptr});
  }
  cases.push_back({"24-bit", pcm(1, 24, 10).bytes(), false, 0,
                   "MyGetOpenALAudioData - Unsupported Format, must be 8 or 16 bit PCM"});
  cases.push_back({"three channels", pcm(3, 16, 10).bytes(), false, 0,
                   "MyGetOpenALAudioData - Unsupported Format, channel count is greater than stereo"});
  {
    WavFile w = pcm(1, 16, 10);
    w.riff = "RIFX";
    cases.push_back({"big-endian", w.bytes(), false, 0,
                     "MyGetOpenALAudioData - Unsupported Format, must be little-endian PCM"});
  }
  {
    WavFile w = pcm(1, 16, 10);
    w.formatTag = 3;
    cases.push_back({"float samples", w.bytes(), false, 0,
                     "MyGetOpenALAudioData - Unsupported Format, must be little-endian PCM"});
  }
  cases.push_back({"empty file", "", false, 0, FORMAT_FAILED});
  cases.push_back({"not a WAV file", "ID3\x03 this is something else", false, 0, FORMAT_FAILED});
  // With a 12-byte RIFF header and an 8-byte chunk header, 30 bytes leave 10 of the 16 format
  // bytes.
  cases.push_back({"header cut inside the format chunk", pcm(1, 16, 10).bytes().substr(0, 30),
                   false, 0, FORMAT_FAILED});
  {
    WavFile w = pcm(1, 16, 10);
    w.withFormat = false;
    cases.push_back({"no format chunk", w.bytes(), false, 0, FORMAT_FAILED});
  }
  {
    WavFile w = pcm(1, 16, 10);
    w.sampleRate = 0;
    cases.push_back({"sample rate 0", w.bytes(), false, 0, FORMAT_FAILED});
  }
  {
    WavFile w = pcm(1, 16, 10);
    // The format is good here, so the refusal comes at the later step, with a message of its own.
    w.withData = false;
    cases.push_back({"no data chunk", w.bytes(), false, 0,
                     "MyGetOpenALAudioData: AudioFileGetProperty(kAudioFilePropertyAudioDataByteCount) "
                     "FAILED, Error = -1"});
  }

  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case from a file of exactly its bytes, so reading past them is caught.
    dir.write("case.wav", c.bytes);
    LogCapture log;
    PcmData data;
    std::string reason;
    bool ok = WavReader::read(dir.file("case.wav"), data, reason);
    EXPECT_EQ(ok, c.ok) << reason;
    if (c.ok) {
      EXPECT_TRUE(log.lines.empty());
      EXPECT_EQ(data.frameCount(), c.frames);
      EXPECT_EQ(static_cast<int>(data.bytes.size()), c.frames * data.frameSize());
    } else {
      EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
      EXPECT_FALSE(reason.empty());
    }
  }
}

TEST(WavReader, KeepsTheSamplesAndTheirLayout) {
  WavFile w;
  w.channels = 2;
  w.bitsPerSample = 8;
  w.sampleRate = 11025;
  // The length must be given: the first byte is zero, and a plain C string would end there and
  // leave no data.
  w.data = std::string("\x00\x80\xff\x7f", 4);  // 8-bit samples stay unsigned
  PcmData data;
  std::string reason;
  ASSERT_TRUE(WavReader::parse(w.bytes(), data, reason));
  EXPECT_EQ(data.channels, 2);
  EXPECT_EQ(data.bitsPerSample, 8);
  EXPECT_EQ(data.sampleRate, 11025);
  EXPECT_EQ(std::string(data.bytes.begin(), data.bytes.end()), w.data);
}

TEST(WavReader, AMissingFileIsRefused) {
  LogCapture log;
  PcmData data;
  std::string reason;
  EXPECT_FALSE(WavReader::read("/nonexistent/quarvl/sound.wav", data, reason));
  ASSERT_EQ(log.lines.size(), 1u);
  // Error 2 is ENOENT, the system's own code for a missing file, where the parsing failures above
  // give -1.
  EXPECT_EQ(log.lines[0], "MyGetOpenALAudioData: AudioFileOpenURL FAILED, Error = 2");
}

// Never waits on what stands in an effect's place: a FIFO with no writer
// would hold a plain open up for ever.
TEST(WavReader, WhatIsNoFileIsRefusedForWhatItIs) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo.wav").c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } others[] = {{dir.file("fifo.wav"), "cannot open the file: it is a FIFO"},
                {dir.path(), "cannot open the file: it is a folder"},
                {"/dev/zero", "cannot open the file: it is a character device"}};
  for (const auto& other : others) {
    LogCapture log;
    PcmData data;
    std::string reason;
    EXPECT_FALSE(WavReader::read(other.path, data, reason)) << other.path;
    EXPECT_EQ(reason, other.reason);
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

}  // namespace
