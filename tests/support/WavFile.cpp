/*
 * Turns a WavFile into RIFF bytes and makes sine samples to fill it. bytes() gathers all that
 * follows the outer size field in one body, so that size matches what was written even when the
 * format or data chunk declares another. Numbers go out low byte first, whatever the host's order.
 */
#include "support/WavFile.h"

#include <cmath>

namespace {

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string WavFile::bytes() const {
  std::string body = "WAVE";
  if (withFormat) {
    bool extensible = formatTag == 0xFFFE;
    int size = formatChunkSize >= 0 ? formatChunkSize : (extensible ? 40 : 16);
    std::string format;
    put16(format, static_cast<uint16_t>(formatTag));
    put16(format, static_cast<uint16_t>(channels));
    put32(format, static_cast<uint32_t>(sampleRate));
    // Bytes per frame: 2 channels of 16 bits give 4, which at 22050 frames a second makes 88200
    // bytes a second.
    int blockAlign = channels * bitsPerSample / 8;
    put32(format, static_cast<uint32_t>(sampleRate * blockAlign));
    put16(format, static_cast<uint16_t>(blockAlign));
    put16(format, static_cast<uint16_t>(bitsPerSample));
    if (extensible) {
      // The 22 bytes that follow are valid bits (2), channel mask (4) and subformat (16); with the
      // 16 basic bytes and this field they make 40.
      put16(format, 22);
      put16(format, static_cast<uint16_t>(bitsPerSample));
      put32(format, channels == 2 ? 3u : 4u);
      const unsigned char pcm[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                     0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
      format.append(reinterpret_cast<const char*>(pcm), 16);
    }
    body += "fmt ";
    put32(body, static_cast<uint32_t>(size));
    // A smaller declared size cuts the fields, so 14 drops bitsPerSample, but a larger one adds no
    // padding.
    body += format.substr(0, static_cast<size_t>(size) < format.size() ? size : format.size());
  }
  body += chunkBeforeData;
  if (withData) {
    body += "data";
    put32(body, static_cast<uint32_t>(declaredDataSize >= 0 ? declaredDataSize : data.size()));
    body += data;
  }
  std::string out = riff;
  put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

std::string sineSamples(double frequency, double seconds, int sampleRate, int channels, int bits,
                        double amplitude) {
  std::string out;
  // A part frame is dropped: 0.05 seconds at 22050 gives 1102 frames.
  int frames = static_cast<int>(seconds * sampleRate);
  for (int i = 0; i < frames; ++i) {
    double v = amplitude * std::sin(2.0 * M_PI * frequency * i / sampleRate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        // 8-bit WAV samples are unsigned around 128: v = 0.5 gives 192, v = -0.5 gives 65.
        out.push_back(static_cast<char>(static_cast<int>(std::lround(128.0 + v * 127.0))));
      } else {
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
      }
    }
  }
  return out;
}
