// Sound effects: our RIFF WAVE reader.
#include "Audio/WavReader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    PcmData pcm;
    std::string reason;
    WavReader::parse(std::string(reinterpret_cast<const char*>(data), size), pcm, reason);
  });
  return 0;
}
