#pragma once

#include <cstdint>
#include <string>

// What a sound file decoder of a loadable module does (see AudioDecoder):
// interleaved signed 16-bit samples at the file's own rate, mono or stereo.
class DecoderBackend {
 public:
  virtual ~DecoderBackend() = default;
  virtual bool open(const std::string& path, std::string& error) = 0;
  virtual int channels() const = 0;
  virtual int sampleRate() const = 0;
  virtual int read(int16_t* out, int maxFrames) = 0;
  virtual bool rewind() = 0;
  virtual bool atEnd() const = 0;
};

// The module's entry point, "quarvlCreateDecoder": a new, closed decoder.
extern "C" typedef DecoderBackend* (*CreateDecoderBackend)();
