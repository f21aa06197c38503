#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Audio/Mp4/Mp4SampleTable.h"

class Mp4Box;

// Reads the first AAC sound track of an MP4 / M4A file (ISO base media):
// the decoder's setup (the AudioSpecificConfig of the "esds" box), the
// track's time units, where its sound starts and how long it lasts (the
// edit list, which skips the encoder's priming), and its samples, one at a
// time from the file. Only the boxes that say these are read; the rest
// ("udta", "free", other tracks) is passed over, and "moov" may stand before
// or after the samples.
//
// The file is outside input: every box must fit in the one around it and in
// the file, counts and sizes are capped and no sample lies past the end, so
// a broken file is refused at open with a message that says why.
class Mp4Reader {
 public:
  Mp4Reader() = default;
  ~Mp4Reader();
  Mp4Reader(const Mp4Reader&) = delete;
  Mp4Reader& operator=(const Mp4Reader&) = delete;

  // The largest "moov" read in (the boxes that describe the samples).
  static const uint64_t MAX_MOVIE_BOX = 64u << 20;

  // Opens the file and reads its description. False, with error set, when
  // it cannot be read or holds no AAC sound track.
  bool open(const std::string& path, std::string& error);
  // The same on a file's bytes in memory.
  bool openBytes(const std::string& bytes, std::string& error);

  const std::vector<uint8_t>& audioSpecificConfig() const { return config; }
  // From the sample description; the AudioSpecificConfig has the final say.
  int channelCount() const { return channels; }
  int sampleRate() const { return rate; }
  // The track's time units a second.
  uint32_t timescale() const { return units; }
  // Where the sound starts (the priming before it is decoded, not heard),
  // and how long it lasts from there, in the track's time units.
  uint64_t startTime() const { return start; }
  uint64_t duration() const { return length; }

  size_t sampleCount() const { return table.samples().size(); }
  uint32_t sampleSize(size_t index) const { return table.samples()[index].size; }
  // Sample index (counted from 0) into out, which holds sampleSize(index)
  // bytes. False when the file cannot be read there.
  bool readSample(size_t index, uint8_t* out) const;

 private:
  bool readTop(std::string& error);
  bool readAt(uint64_t offset, size_t size, uint8_t* out) const;
  bool readMovie(Mp4Box moov, std::string& error);
  // A "trak": true when it is the AAC sound track (all read); false with
  // error set when it is broken, false with error empty when it is no sound.
  bool readTrack(Mp4Box trak, uint32_t movieUnits, std::string& error, std::string& notAac);
  bool readSampleEntry(Mp4Box stsd, std::string& error, std::string& notAac);
  bool readEsds(Mp4Box esds, std::string& error, std::string& notAac);
  bool readEdits(Mp4Box edts, uint32_t movieUnits, std::string& error);
  void reset();

  int file = -1;
  std::string memory;
  bool inMemory = false;
  uint64_t fileSize = 0;

  std::vector<uint8_t> config;
  int channels = 0;
  int rate = 0;
  uint32_t units = 0;
  uint64_t start = 0;
  uint64_t length = 0;
  // The edit's length in the track's units, when the edit list gives one.
  uint64_t editLength = 0;
  Mp4SampleTable table;
};
