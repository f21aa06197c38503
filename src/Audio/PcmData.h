#pragma once

#include <string>
#include <vector>

// Decoded sound: interleaved linear PCM as OpenAL takes it (8-bit unsigned
// or 16-bit signed native-endian samples), with its layout.
struct PcmData {
  std::vector<unsigned char> bytes;
  int channels = 0;       // 1 or 2
  int bitsPerSample = 0;  // 8 or 16
  int sampleRate = 0;     // frames per second

  int frameSize() const { return channels * bitsPerSample / 8; }
  int frameCount() const { return frameSize() > 0 ? static_cast<int>(bytes.size()) / frameSize() : 0; }
};
