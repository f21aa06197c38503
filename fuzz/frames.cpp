// Frame descriptions. The first byte chooses: even, a sheet's ".dim" file;
// odd, an atlas's ".info" file looked up for the name on its second line (at
// screen scale 2 when its second bit is set). The rest is the file.
#include "FuzzSupport.h"
#include "Graphics/FrameDescriptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Fuzz::run([&] {
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
      readDimensionsFile(Fuzz::writeScratch("input.png.dim", data + 1, size - 1));
      return;
    }
    size_t start = text.find('\n');
    std::string name;
    if (start != std::string::npos) {
      size_t equals = text.find('=', start);
      if (equals != std::string::npos) name = text.substr(start + 1, equals - start - 1);
    }
    FrameLayout layout;
    readAtlasFile(Fuzz::writeScratch("input.info", data + 1, size - 1), name, (data[0] & 2) ? 2.0f : 1.0f,
                  layout);
  });
  return 0;
}
