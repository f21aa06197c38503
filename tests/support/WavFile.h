#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds WAV files byte by byte, sound or broken, for the sound tests.
struct WavFile {
  std::string riff = "RIFF";
  int formatTag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
  int channels = 1;
  int sampleRate = 22050;
  int bitsPerSample = 16;
  std::string data;             // the sample bytes as stored
  int64_t declaredDataSize = -1;  // the data chunk's size field; -1: the real size
  std::string chunkBeforeData;  // a whole extra chunk (id, size, body) put before "data"
  bool withFormat = true;
  bool withData = true;
  int formatChunkSize = -1;     // -1: 16, or 40 for extensible

  std::string bytes() const;
};

// A sine of the given frequency as 16-bit or 8-bit samples, the same in
// every channel.
std::string sineSamples(double frequency, double seconds, int sampleRate, int channels, int bits,
                        double amplitude = 0.5);
