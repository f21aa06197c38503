// The game file ("game.sav.dat" in the data folder) as the game reads it
// before its first save: the signature, the progress stream and the flags.
#include <sstream>

#include "Core/GameManager.h"
#include "FuzzSupport.h"
#include "Misc/DataFile.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    Game* game = Fuzz::startGame(false);
    std::string path = ResourcePaths::instance()->documentPath("game.sav");
    if (Fuzz::seedsWanted()) {
      game->saveGameState(false);
      std::string bytes;
      if (DataFile::read(path, bytes, 1 << 22)) Fuzz::writeSeed("demo-game-file", bytes);
    }
    Fuzz::writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    game->gameStateLoaded = false;
    game->loadGameState();
  });
  return 0;
}
