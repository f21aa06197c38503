// Popup menu layout files (".ini"), as the map's level popup reads them.
#include "FuzzSupport.h"
#include "GUI/PopupMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    Fuzz::startGame(false);
    Fuzz::writeContent("Content/fuzz/input.ini", data, size);
    PopupMenu popup(Vector2D(0.0f, 0.0f), "fuzz/input.ini");
  });
  return 0;
}
