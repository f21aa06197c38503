// The TMX loader: a level file of the content folder, without its pictures
// and objects (the map, its tile sets, layers and properties).
#include "FuzzSupport.h"
#include "Core/Environment.h"
#include "Misc/PropertyMap.h"
#include "Misc/TmxParser.h"
#include "Shell/ResourcePaths.h"

// The first byte chooses: even, a level; odd, the backdrop of a level (its
// sky). The rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Fuzz::run([&] {
    Fuzz::useOverlayContent();
    Fuzz::writeFile(ResourcePaths::instance()->resolve("fuzz/input.tmx"),
                    std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    TmxParser parser{1.0f, 1.0f};
    parser.setLoadsPictures(false);
    Environment* env = nullptr;
    PropertyMap properties;
    if ((data[0] & 1) == 0) {
      parser.loadLevel("fuzz/input.tmx", nullptr, env, properties);
    } else {
      parser.loadEnvironment("fuzz/input.tmx", env);
    }
    delete env;
  });
  return 0;
}
