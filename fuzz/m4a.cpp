// Music: our reader of the ".m4a" files' MP4 container. The first byte
// chooses: 0, the reader alone, every sample of the track it finds read
// back; 1, the decoder the music player uses (the reader, FFmpeg's AAC
// decoder behind it), a few seconds decoded, rewound and decoded again.
#include <vector>

#include "Audio/AudioDecoder.h"
#include "Audio/Mp4/Mp4Reader.h"
#include "FuzzSupport.h"

namespace {

void readAll(const std::string& bytes) {
  Mp4Reader reader;
  std::string error;
  if (!reader.openBytes(bytes, error)) return;
  // What it accepted is whole: a setup for the decoder, a time scale, and
  // every sample inside the file.
  if (reader.audioSpecificConfig().size() < 2 || reader.timescale() == 0 || reader.sampleCount() == 0) {
    __builtin_trap();
  }
  std::vector<uint8_t> sample;
  for (size_t i = 0; i < reader.sampleCount(); ++i) {
    sample.resize(reader.sampleSize(i));
    if (!reader.readSample(i, sample.data())) __builtin_trap();
  }
}

void decode(const uint8_t* data, size_t size) {
  AudioDecoder decoder;
  std::string error;
  if (!decoder.open(Fuzz::writeScratch("music.m4a", data, size), error)) return;
  if (decoder.channels() < 1 || decoder.channels() > 2 || decoder.sampleRate() <= 0) __builtin_trap();
  std::vector<int16_t> samples(4096 * 2);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 40 && decoder.read(samples.data(), 4096) > 0; ++i) {
    }
    if (!decoder.rewind()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Fuzz::run([&] {
    if (data[0] & 1) {
      decode(data + 1, size - 1);
    } else {
      readAll(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    }
  });
  return 0;
}
