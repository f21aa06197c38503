// The progress record stream, read into a fresh progress model of the demo
// game flow.
#include <sstream>

#include "Core/GameManager.h"
#include "FuzzSupport.h"
#include "Shell/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    Game* game = Fuzz::startGame(false);
    if (Fuzz::seedsWanted()) {
      std::ostringstream out;
      game->gameManager->save(out);
      Fuzz::writeSeed("demo-progress", out.str());
    }
    delete game->gameManager;
    game->gameManager = nullptr;
    game->createGameManager();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    game->gameManager->load(in);
  });
  return 0;
}
