// The level file ("level.sav.dat") resumed into the first level of the demo
// game flow, as a start from a saved game does.
#include <sstream>

#include "Core/LevelManager.h"
#include "FuzzSupport.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    Game* game = Fuzz::startGame(true);
    if (Fuzz::seedsWanted()) {
      std::ostringstream out;
      game->levelManager->saveLevelState(out);
      Fuzz::writeSeed("demo-first-level", out.str());
    }
    Fuzz::writeFile(ResourcePaths::instance()->documentPath("level.sav"),
                    std::string(reinterpret_cast<const char*>(data), size));
    game->interrupted = false;
    game->loadLevelState();
  });
  return 0;
}
