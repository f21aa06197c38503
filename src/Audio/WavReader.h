#pragma once

#include <string>

#include "Audio/PcmData.h"

// Reads RIFF WAVE files of 8- or 16-bit little-endian linear PCM, mono or
// stereo. Every size in the file is checked against the bytes that are
// really there, so a damaged file is refused (or its sound cut short), never
// read past its end.
class WavReader {
 public:
  // Fills out and returns true, or logs why the file was refused and
  // returns false; reason then says it in a few words.
  static bool read(const std::string& path, PcmData& out, std::string& reason);
  // The same on bytes already in memory (path only names them in messages).
  static bool parse(const std::string& bytes, PcmData& out, std::string& reason);
};
