// A whole level from its TMX file, objects and all, in place of the demo's
// first level: started as the map starts it, then played for a few frames.
#include "Core/LevelManager.h"
#include "FuzzSupport.h"
#include "Shell/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    Game* game = Fuzz::startGame(false);
    Fuzz::writeContent("Content-hires/levels/tutorial_first.tmx", data, size);
    game->startLevel("tutorial", "first", 0);
    for (int i = 0; game->levelManager && i < 3; ++i) game->levelManager->update(1.0f / 60.0f);
  });
  return 0;
}
