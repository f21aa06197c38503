// The HUD's layout files. The first byte chooses: even, the rest stands in
// for "ui/hud_top_panel.ini" (its items); odd, for "ui/hud.ini" (its
// settings). The HUD is then made and drawn once.
#include "FuzzSupport.h"
#include "GUI/Hud.h"
#include "Graphics/OpenGL/TextureManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Fuzz::run([&] {
    Fuzz::startGame(false);
    bool items = (data[0] & 1) == 0;
    Fuzz::writeContent(items ? "Content/ui/hud_top_panel.ini" : "Content/ui/hud.ini", data + 1,
                       size - 1);
    Fuzz::restoreContent(items ? "Content/ui/hud.ini" : "Content/ui/hud_top_panel.ini");
    Hud hud;
    hud.draw(1.0f / 60.0f);
    TextureManager::instance()->flush();
  });
  return 0;
}
