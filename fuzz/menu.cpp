// Menu files (".mnu") over the demo content's pictures and sounds: read,
// then drawn once.
#include "FuzzSupport.h"
#include "GUI/Menu.h"
#include "Graphics/OpenGL/TextureManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    Fuzz::startGame(false);
    Fuzz::writeContent("Content/fuzz/input.mnu", data, size);
    Menu menu(Vector2D(0.5f, 0.5f), "fuzz/input.mnu", "", {});
    menu.draw();
    TextureManager::instance()->flush();
  });
  return 0;
}
