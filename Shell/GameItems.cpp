// Granting the items of the coin shops, and the pro level pack that every
// player has from the first launch on.
#include <vector>

#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Misc/Log.h"
#include "Objects/Players/Player.h"
#include "Shell/Game.h"
#include "Shell/GameScreen.h"
#include "Shell/ScreenManager.h"

namespace {

void closeShop() {
  GameScreen* shop = ScreenManager::instance()->findScreen("ShopScreen");
  if (shop) shop->exitScreen();
}

}  // namespace

// Matches the id against the known items and applies the effect to the running level or to the
// saved progress. An unknown id, or one whose condition fails, falls through to the end and
// returns false.
bool Game::grantItem(const std::string& id, bool showMessage) {
  LevelContext* level = levelManager ? levelManager->getContext() : nullptr;
  bool granted = false;
  std::string message;

  if (id == "extraenergy") {
    // The last raise takes the limit from 7 to 8; at 8 nothing more is granted.
    if (level && level->getEnergyLimit() <= 7) {
      Log::game("Rewarding extra energy");
      level->setEnergyLimit(level->getEnergyLimit() + 1);
      // During a hero switch no hero is under control; the new limit stays.
      Player* hero = level->getActivePlayer();
      if (hero) hero->addEnergy(8);
      logAnalyticsEvent("Purchased-energy");
      granted = true;
      message = "Your energy limit has grown.";
    }
  } else if (id == "refillenergy") {
    if (level) {
      Log::game("Rewarding energy refill");
      Player* hero = level->getActivePlayer();
      if (hero) hero->addEnergy(8);
      logAnalyticsEvent("Purchased-energy-refill");
      // With no hero under control there is nobody to refill, so the result is false.
      granted = hero != nullptr;
      message = "Your energy is full again.";
    }
  } else if (id == "skiplevel") {
    Log::game("Rewarding Skip Level");
    if (gameManager && gameManager->skipLevel()) {
      // Passing true leaves the level file as it is, so a running level's state is not written
      // here.
      saveGameState(true);
      closeShop();
      if (ScreenManager::instance()->hasScreen("GameOverScreen")) showMapLoading(false);
      granted = true;
      message = "The level is skipped.";
    }
  } else if (id.size() >= 7 && id.compare(0, 7, "unlock_") == 0) {
    Log::game("Rewarding pro levels pack");
    // The whole id is handed on, so another "unlock_" item needs no branch of its own.
    if (gameManager) gameManager->unlockAchievement(id);
    saveGameState(true);
    closeShop();
    granted = gameManager != nullptr;
    message = "The new levels are open.";
  } else if (id == "magicianjumpacceleration") {
    // A more negative value means a higher jump. At -120 the item is still granted and gives -140,
    // after which it is refused.
    if (level && level->getPeakJumpAcceleration() > -130.0f) {
      Log::game("Rewarding extra high jump for Tavor");
      float value = level->getPeakJumpAcceleration() - 20.0f;
      level->setPeakJumpAcceleration(value);
      // Players carry their own copy of the value, so those already in the level are updated too.
      for (Player* hero : levelManager->players) {
        if (hero->isMagician()) hero->peakJumpAcceleration = value;
      }
      saveGameState(false);
      logAnalyticsEvent("Purchased-magicianPeakJump");
      granted = true;
      message = "The magician jumps higher now.";
    }
  } else if (id == "maptour") {
    if (level) {
      Log::game("Rewarding map tour");
      logAnalyticsEvent("Purchased-maptour");
      levelManager->resetTourTimer();
      granted = true;
      message = "The guided tour begins.";
    }
  } else if (id == "3lives") {
    // A running level counts its own lives through its context; outside a level they go to the
    // saved progress.
    if (level) {
      Log::game("Rewarding 3 estra lives");
      for (int i = 0; i < 3; ++i) level->addLife();
    } else if (gameManager) {
      gameManager->setLives(gameManager->getLives() + 3);
    }
    logAnalyticsEvent("Purchased-Life");
    granted = level != nullptr || gameManager != nullptr;
    message = "Three more lives!";
  }

  // The parameter hides the method of the same name, hence the explicit this.
  if (granted && showMessage && !message.empty()) this->showMessage(message);
  return granted;
}
