// Granting the items of the coin shops. Stands in until item granting lands.
#include "Shell/Game.h"

bool Game::grantItem(const std::string&, bool) { return false; }
