// The layer decoder of the TMX loader alone: one <layer> element (its data
// base64, raw, gzip or zlib packed).
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "FuzzSupport.h"
#include "Misc/TmxParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  Fuzz::run([&] {
    xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(data), static_cast<int>(size),
                                "layer.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                          XML_PARSE_NOWARNING);
    xmlNode* layer = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (layer) {
      TmxParser parser{1.0f, 1.0f};
      int32_t* cells = nullptr;
      int width = 0;
      int height = 0;
      if (parser.loadLayerData(layer, cells, width, height, 1)) delete[] cells;
    }
    if (doc) xmlFreeDoc(doc);
  });
  return 0;
}
