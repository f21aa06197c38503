// Our reader of the music's MP4 container: the layouts an ordinary ".m4a"
// comes in give the same samples and the same sound, and a broken file is
// refused with the reason, never read past its end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Audio/AudioDecoder.h"
#include "Audio/Mp4/Mp4Reader.h"
#include "support/Mp4Tree.h"
#include "support/TempDir.h"

namespace {

const std::string TONE = QUARVL_SOURCE_DIR "/tests/data/audio/tone440.m4a";

std::string readFile(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Sizes each string by sampleSize before readSample fills it, so the lists of two files compare
// equal by content wherever the samples lie in them.
std::vector<std::string> samplesOf(const Mp4Reader& reader) {
  std::vector<std::string> all;
  for (size_t i = 0; i < reader.sampleCount(); ++i) {
    std::string sample(reader.sampleSize(i), '\0');
    EXPECT_TRUE(reader.readSample(i, reinterpret_cast<uint8_t*>(&sample[0])));
    all.push_back(sample);
  }
  return all;
}

std::vector<int16_t> decode(const std::string& path) {
  AudioDecoder decoder;
  std::string error;
  EXPECT_TRUE(decoder.open(path, error)) << error;
  return decoder.readAll();
}

// The chunk offsets of a "stco" or "co64" payload, moved by delta.
std::vector<uint64_t> chunkOffsets(const Mp4Tree::Box& box) {
  std::vector<uint64_t> offsets;
  const bool wide = box.type == "co64";
  // Four bytes of version and flags come first, then the count, then the entries from byte 8:
  // entry 2 stands at 16 in "stco" and at 24 in "co64".
  uint32_t count = Mp4Tree::u32(box.payload, 4);
  for (uint32_t i = 0; i < count; ++i) {
    size_t at = 8 + i * (wide ? 8 : 4);
    offsets.push_back(wide ? (static_cast<uint64_t>(Mp4Tree::u32(box.payload, at)) << 32) |
                                 Mp4Tree::u32(box.payload, at + 4)
                           : Mp4Tree::u32(box.payload, at));
  }
  return offsets;
}

// Rewrites the box whole, type included, with version and flags zero. With wide false only the low
// 32 bits of an offset are kept, so offsets must lie below 4 GiB.
void writeOffsets(Mp4Tree::Box& box, const std::vector<uint64_t>& offsets, bool wide) {
  box.type = wide ? "co64" : "stco";
  box.payload.assign(4, '\0');
  Mp4Tree::putU32(box.payload, static_cast<uint32_t>(offsets.size()));
  for (uint64_t offset : offsets) {
    if (wide) Mp4Tree::putU32(box.payload, static_cast<uint32_t>(offset >> 32));
    Mp4Tree::putU32(box.payload, static_cast<uint32_t>(offset));
  }
}

// The offset of a box's four letters in the file (its size stands before them).
size_t where(const std::string& bytes, const char* type) {
  // The first match counts, and callers reach fields from it: the size at -4, version and flags at
  // +4. When nothing matches, the test is marked failed but goes on with npos.
  size_t at = bytes.find(type);
  EXPECT_NE(at, std::string::npos) << type;
  return at;
}

}  // namespace

// Rewrites the tone file in several valid layouts and asks for the same samples and the same
// decoded sound as from the original. The original's values are checked first, so that the
// comparisons rest on a known file.
TEST(Mp4Reader, EveryOrdinaryLayoutGivesTheSameSamplesAndTheSameSound) {
  const std::string made = readFile(TONE);
  Mp4Reader original;
  std::string error;
  ASSERT_TRUE(original.open(TONE, error)) << error;
  // As the encoder made it: 44100 Hz, 1024 samples of priming, two seconds.
  EXPECT_EQ(original.timescale(), 44100u);
  EXPECT_EQ(original.startTime(), 1024u);
  EXPECT_EQ(original.duration(), 88200u);
  EXPECT_EQ(original.audioSpecificConfig(), (std::vector<uint8_t>{0x12, 0x10, 0x56, 0xe5, 0x00}));
  const std::vector<std::string> samples = samplesOf(original);
  // Each AAC packet decodes to 1024 frames: 1024 of priming and 88200 of sound make 89224, which
  // takes 88 packets, the last partly used.
  ASSERT_EQ(samples.size(), 88u);
  const std::vector<int16_t> sound = decode(TONE);
  ASSERT_EQ(sound.size(), 2u * 88200u);

  const struct {
    const char* name;
    std::function<void(Mp4Tree&)> change;
  } layouts[] = {
      {"the description first (\"faststart\")",
       [](Mp4Tree& tree) {
         std::vector<Mp4Tree::Box>& top = tree.top.children;
         Mp4Tree::Box moov = top.back();
         ASSERT_EQ(moov.type, "moov");
         top.pop_back();
         Mp4Tree::Box& stco = *moov.find("trak/mdia/minf/stbl/stco");
         std::vector<uint64_t> offsets = chunkOffsets(stco);
         // The samples move towards the end by the whole size of "moov" once it stands before
         // them, so each offset grows by that much. Rewriting the table at the same width keeps
         // that size right.
         for (uint64_t& offset : offsets) offset += moov.size();
         writeOffsets(stco, offsets, false);
         top.insert(top.begin() + 1, moov);
       }},
      {"64-bit chunk offsets (\"co64\")",
       [](Mp4Tree& tree) {
         Mp4Tree::Box& stco = *tree.stbl().find("stco");
         // Each entry grows from 4 to 8 bytes, but "moov" is the last box, so the samples keep
         // their places and the offsets their values.
         writeOffsets(stco, chunkOffsets(stco), true);
       }},
      {"compact 16-bit sample sizes (\"stz2\")",
       [](Mp4Tree& tree) {
         Mp4Tree::Box& stsz = *tree.stbl().find("stsz");
         uint32_t count = Mp4Tree::u32(stsz.payload, 8);
         // The seven zero bytes are version, flags and three reserved ones; the eighth gives the
         // bits per size, 0x10 for 16.
         std::string payload(7, '\0');
         payload += '\x10';
         Mp4Tree::putU32(payload, count);
         for (uint32_t i = 0; i < count; ++i) {
           // "stsz" has its sizes from byte 12, after version and flags, the common size and the
           // count. Each must fit in 16 bits; 0x0173 is written as 01 73.
           uint32_t size = Mp4Tree::u32(stsz.payload, 12 + 4 * i);
           payload += static_cast<char>(size >> 8);
           payload += static_cast<char>(size & 0xff);
         }
         stsz.type = "stz2";
         stsz.payload = payload;
       }},
      {"a 64-bit size on the samples' box",
       [](Mp4Tree& tree) {
         std::vector<Mp4Tree::Box>& top = tree.top.children;
         ASSERT_EQ(top[1].type, "free");  // the room the encoder kept for it
         top.erase(top.begin() + 1);
         // The 64-bit size makes the header 8 bytes longer. Offsets are not rewritten here, so the
         // removed "free" box must have given up just as many bytes for the samples to stay in
         // place.
         top[1].wideHeader = true;
       }},
      {"boxes we do not know, in every level",
       [](Mp4Tree& tree) {
         Mp4Tree::Box unknown;
         unknown.type = "zzzz";
         unknown.payload = "anything";
         std::vector<Mp4Tree::Box>& top = tree.top.children;
         top.insert(top.end() - 1, unknown);  // before "moov": the samples stay where they are
         // Here the unknown box comes first among its siblings, so the reader must step over it
         // before it meets a box it knows. "moov" grows, but nothing follows it.
         tree.find("moov")->children.insert(tree.find("moov")->children.begin(), unknown);
         tree.stbl().children.insert(tree.stbl().children.begin(), unknown);
       }},
  };
  TempDir folder;
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    Mp4Tree tree(made);
    layout.change(tree);
    folder.write("variant.m4a", tree.bytes());
    Mp4Reader reader;
    ASSERT_TRUE(reader.open(folder.file("variant.m4a"), error)) << error;
    EXPECT_EQ(reader.startTime(), 1024u);
    EXPECT_EQ(reader.duration(), 88200u);
    EXPECT_EQ(samplesOf(reader), samples);
    EXPECT_EQ(decode(folder.file("variant.m4a")), sound);
  }

  // Without the edit list nothing says to skip the priming: the same sound
  // then comes 1024 samples later.
  Mp4Tree tree(made);
  std::vector<Mp4Tree::Box>& trak = tree.find("moov/trak")->children;
  for (size_t i = 0; i < trak.size(); ++i) {
    if (trak[i].type == "edts") trak.erase(trak.begin() + static_cast<long>(i));
  }
  folder.write("unedited.m4a", tree.bytes());
  std::vector<int16_t> unedited = decode(folder.file("unedited.m4a"));
  // 1024 frames of two channels are 2048 more values. The size is asserted first because
  // std::equal would otherwise read past the end of a shorter result.
  ASSERT_EQ(unedited.size(), sound.size() + 2 * 1024);
  EXPECT_TRUE(std::equal(sound.begin(), sound.end(), unedited.begin() + 2 * 1024));
}

// Each case damages a fresh copy of the good file and names the words its error must contain.
// Offsets count from a box's four letters: in "stsz" the letters, version and flags, and common
// size take 12 bytes, so +12 is the count; in "stsc" the entry count and first chunk bring the
// samples per chunk to +16. Setting that to 40 leaves 48 of the 88 samples without a chunk.
TEST(Mp4Reader, ABrokenFileIsRefusedWithTheReason) {
  const std::string made = readFile(TONE);
  const size_t moov = where(made, "moov");
  const struct {
    const char* name;
    std::function<void(std::string&)> change;
    const char* reason;
  } cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "no \"moov\" box"},
      {"not an MP4 file", [](std::string& b) { b.assign(4000, '\x5a'); }, "runs past the end of the file"},
      {"cut inside the description", [&](std::string& b) { b.resize(moov + 500); },
       "box \"moov\" runs past the end of the file"},
      {"cut inside a box header", [](std::string& b) { b += "abc"; }, "the file ends inside a box header"},
      {"a box larger than its parent",
       [](std::string& b) { Mp4Tree::setU32(b, where(b, "stsd") - 4, 0x10000); },
       "box \"stsd\" is larger than the box \"stbl\" around it"},
      {"a box smaller than its header",
       [](std::string& b) { Mp4Tree::setU32(b, where(b, "mdhd") - 4, 4); },
       "box \"mdhd\" has a size smaller than its header"},
      {"no samples", [](std::string& b) { Mp4Tree::setU32(b, where(b, "stsz") + 12, 0); },
       "the sound track has no samples"},
      {"a count beyond any sound",
       [](std::string& b) { Mp4Tree::setU32(b, where(b, "stsz") + 12, 0xffffffffu); },
       "too many samples"},
      {"more sizes counted than written",
       [](std::string& b) { Mp4Tree::setU32(b, where(b, "stsz") + 12, 0x100000); },
       "the sample sizes are cut short"},
      {"a chunk past the end of the file",
       [](std::string& b) { Mp4Tree::setU32(b, where(b, "stco") + 12, static_cast<uint32_t>(b.size() - 10)); },
       "sample 1 lies past the end of the file"},
      {"fewer chunks than samples", [](std::string& b) { Mp4Tree::setU32(b, where(b, "stsc") + 16, 40); },
       "the chunks hold 40 of the 88 samples"},
      {"a chunk of no samples", [](std::string& b) { Mp4Tree::setU32(b, where(b, "stsc") + 16, 0); },
       "chunk 1 has a bad number of samples"},
      {"durations counted beyond the box",
       [](std::string& b) { Mp4Tree::setU32(b, where(b, "stts") + 8, 0x7fffffff); },
       "the sample durations are cut short"},
      {"an edit that starts after the end",
       [](std::string& b) { Mp4Tree::setU32(b, where(b, "elst") + 16, 1000000); },
       "the edit list starts after the sound ends"},
      {"no decoder setup", [](std::string& b) { b.replace(where(b, "esds"), 4, "xxxx"); },
       "the AAC track has no decoder setup (\"esds\")"},
      {"another codec", [](std::string& b) { b.replace(where(b, "mp4a"), 4, "alac"); },
       "the sound track is not AAC (\"alac\")"},
      {"MPEG audio in an MP4 sample entry",
       [](std::string& b) { b[b.find(std::string("\x04\x80\x80\x80", 4), where(b, "esds")) + 5] = 0x6b; },
       "the sound track is not AAC (object type 0x6b)"},
      {"no sound track", [](std::string& b) { b.replace(where(b, "soun"), 4, "vide"); },
       "the file has no sound track"},
  };
  TempDir folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = made;
    c.change(bytes);
    folder.write("broken.m4a", bytes);
    std::string error;
    Mp4Reader reader;
    EXPECT_FALSE(reader.open(folder.file("broken.m4a"), error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A refused file leaves no samples behind, even when the fault shows only after the sizes were
    // counted.
    EXPECT_EQ(reader.sampleCount(), 0u);
    // The decoder says the same, in memory as from the file.
    AudioDecoder decoder;
    std::string said;
    EXPECT_FALSE(decoder.open(folder.file("broken.m4a"), said));
    EXPECT_EQ(said, error);
    // The reader that has just refused the file is used again on the same bytes, so it also has to
    // start over after a failure.
    EXPECT_FALSE(reader.openBytes(bytes, said));
    EXPECT_EQ(said, error);
  }
}

// What stands in the music's place and is no file is refused for what it is,
// by the reader and by the decoder on it, without waiting for a writer.
TEST(Mp4Reader, WhatIsNoFileIsRefusedForWhatItIs) {
  TempDir folder;
  // Opening a FIFO for reading normally blocks until someone opens it for writing. No writer ever
  // comes here, so a reader that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(folder.file("fifo.m4a").c_str(), 0600), 0);
  for (const auto& other : {std::make_pair(folder.file("fifo.m4a"), "cannot open the file: it is a FIFO"),
                            std::make_pair(folder.path(), "cannot open the file: it is a folder")}) {
    std::string error;
    Mp4Reader reader;
    EXPECT_FALSE(reader.open(other.first, error));
    EXPECT_EQ(error, other.second);
    AudioDecoder decoder;
    std::string said;
    EXPECT_FALSE(decoder.open(other.first, said));
    EXPECT_EQ(said, other.second);
  }
}
