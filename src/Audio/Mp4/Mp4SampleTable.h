#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Mp4Box;

// Where a track's samples lie in an MP4 file, from the boxes of its "stbl":
// the sizes ("stsz" or "stz2"), the chunks ("stco" or "co64"), which samples
// go in which chunk ("stsc") and their durations ("stts"). Every count is
// checked against the bytes its box holds and every sample against the file,
// so a broken table is refused before a sample is read.
class Mp4SampleTable {
 public:
  struct Sample {
    uint64_t offset;
    uint32_t size;
  };

  // The most samples a track may have (over a day of sound at 48000 Hz).
  static const uint32_t MAX_SAMPLES = 1u << 23;
  // The largest sample: an AAC frame of eight channels is a few kilobytes.
  static const uint32_t MAX_SAMPLE_SIZE = 1u << 16;

  // Builds the table from the stbl box's body; fileSize bounds the samples.
  // False, with error set, when the table is broken.
  bool read(Mp4Box stbl, uint64_t fileSize, std::string& error);

  const std::vector<Sample>& samples() const { return table; }
  // The sum of the durations, in the track's time units.
  uint64_t duration() const { return totalDuration; }

 private:
  bool readSizes(Mp4Box box, bool compact, uint64_t fileSize, std::string& error);
  bool readDurations(Mp4Box box, std::string& error);
  bool place(Mp4Box chunks, bool wide, Mp4Box runs, uint64_t fileSize, std::string& error);

  std::vector<Sample> table;
  uint64_t totalDuration = 0;
};
