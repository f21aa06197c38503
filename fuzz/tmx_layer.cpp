// The layer decoder of the TMX loader alone: one <layer> element (its data
// base64, raw, gzip or zlib packed).
#include "FuzzSupport.h"
#include "Misc/TmxParser.h"
#include "Misc/XmlDocument.h"

// Parsed as the level loader parses its file, entity declarations refused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  Fuzz::run([&] {
    XmlDocument document(std::string(reinterpret_cast<const char*>(data), size), "layer.xml");
    _xmlNode* layer = document.root();
    if (layer) {
      TmxParser parser{1.0f, 1.0f};
      int32_t* cells = nullptr;
      int width = 0;
      int height = 0;
      if (parser.loadLayerData(layer, cells, width, height, 1)) delete[] cells;
    }
  });
  return 0;
}
