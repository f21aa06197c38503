// Bitmap font descriptions (".fnt"). The first byte chooses the screen scale
// (1, 2 or 0.5); the rest is the file.
#include <sstream>

#include "FuzzSupport.h"
#include "GUI/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Fuzz::run([&] {
    const float scales[] = {1.0f, 2.0f, 0.5f};
    float scale = scales[data[0] % 3];
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    BMFont font;
    if (font.readDescription(in, "fuzz/input.fnt", scale)) font.measureText("Quarvl 0123 !?");
  });
  return 0;
}
