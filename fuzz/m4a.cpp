// Music: our reader of the ".m4a" files' MP4 container, every sample of the
// track it finds read back.
#include <vector>

#include "Audio/Mp4/Mp4Reader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    Mp4Reader reader;
    std::string error;
    if (!reader.openBytes(std::string(reinterpret_cast<const char*>(data), size), error)) return;
    // What it accepted is whole: a setup for the decoder, a length, and
    // every sample inside the file.
    if (reader.audioSpecificConfig().size() < 2 || reader.timescale() == 0 || reader.sampleCount() == 0) {
      __builtin_trap();
    }
    std::vector<uint8_t> sample;
    for (size_t i = 0; i < reader.sampleCount(); ++i) {
      sample.resize(reader.sampleSize(i));
      if (!reader.readSample(i, sample.data())) __builtin_trap();
    }
  });
  return 0;
}
