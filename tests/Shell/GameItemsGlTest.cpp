// Granting the coin shops' items: each item's effect on the level and the
// progress model, the save it causes, its log line and analytics event; and
// the pro level pack that every launch grants.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "Core/GameManager.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"

namespace {

enum Save { NONE, GAME_FILE, GAME_AND_LEVEL_FILES };

class GameItemsGl : public LevelFixture {
 public:
  bool exists(const std::string& name) const {
    struct stat info;
    return stat(documentFile(name).c_str(), &info) == 0;
  }
  // Judges by the files present alone, so both must be removed before the action under test. A
  // level file without a game file reads as NONE.
  Save saved() const {
    if (!exists("game.sav.dat")) return NONE;
    return exists("level.sav.dat") ? GAME_AND_LEVEL_FILES : GAME_FILE;
  }
  // This and the two below need a running level: on the map levelManager is null, so rows with
  // inLevel false look at gameManager instead.
  LevelContext* context() const { return game->levelManager->getContext(); }
  Player* magician() const { return game->levelManager->players[1]; }
  Player* fighter() const { return game->levelManager->players[0]; }
};

// One row of the table: before prepares the state, and check looks at the level or the progress
// after the grant. What before itself saves or reports is wiped and does not count.
struct Case {
  const char* id;
  bool inLevel;
  std::function<void(GameItemsGl*)> before;
  bool granted;
  Save save;
  const char* logLine;  // nullptr: no line at all but the save's
  const char* event;    // nullptr: none
  std::function<void(GameItemsGl*)> check;
};

}  // namespace

TEST_F(GameItemsGl, EachItemAndWhatItChanges) {
  auto none = [](GameItemsGl*) {};
  // Rows that repeat an id in another state or place show when it is refused. For the pro packs
  // the prefix decides: "unlock_" is granted with nothing after the underscore, "unlock" is not.
  std::vector<Case> cases = {
      {"extraenergy", true, [](GameItemsGl* t) { t->context()->setEnergyLimit(7); t->fighter()->energy = 2; },
       true, NONE, "[QUARVL]: Rewarding extra energy", "Purchased-energy",
       [](GameItemsGl* t) {
         // The limit grows by one, 7 to 8, and the fighter is filled up to the new limit, from 2
         // to 8 and not just to 3. At a limit of 8, as the next row shows, the item is refused.
         EXPECT_EQ(t->context()->getEnergyLimit(), 8);
         EXPECT_EQ(t->fighter()->energy, 8);
       }},
      {"extraenergy", true, [](GameItemsGl* t) { t->context()->setEnergyLimit(8); }, false, NONE, nullptr,
       nullptr, [](GameItemsGl* t) { EXPECT_EQ(t->context()->getEnergyLimit(), 8); }},
      {"extraenergy", false, none, false, NONE, nullptr, nullptr, none},
      {"refillenergy", true, [](GameItemsGl* t) { t->fighter()->energy = 1; }, true, NONE,
       "[QUARVL]: Rewarding energy refill", "Purchased-energy-refill",
       [](GameItemsGl* t) { EXPECT_EQ(t->fighter()->energy, t->context()->getEnergyLimit()); }},
      {"refillenergy", false, none, false, NONE, nullptr, nullptr, none},
      {"magicianjumpacceleration", true, [](GameItemsGl* t) { t->context()->setPeakJumpAcceleration(-110.0f); },
       true, GAME_AND_LEVEL_FILES, "[QUARVL]: Rewarding extra high jump for Tavor",
       "Purchased-magicianPeakJump",
       [](GameItemsGl* t) {
         // One purchase adds -20, a stronger jump being more negative: -110 becomes -130, where
         // the next row is refused. The context and the magician already in play each hold a
         // value, and both have to change.
         EXPECT_EQ(t->context()->getPeakJumpAcceleration(), -130.0f);
         EXPECT_EQ(t->magician()->peakJumpAcceleration, -130.0f);
         EXPECT_EQ(t->fighter()->peakJumpAcceleration, -90.0f);  // only magicians jump higher
       }},
      {"magicianjumpacceleration", true, [](GameItemsGl* t) { t->context()->setPeakJumpAcceleration(-130.0f); },
       false, NONE, nullptr, nullptr,
       [](GameItemsGl* t) { EXPECT_EQ(t->context()->getPeakJumpAcceleration(), -130.0f); }},
      {"maptour", true, none, true, NONE, "[QUARVL]: Rewarding map tour", "Purchased-maptour",
       [](GameItemsGl* t) { EXPECT_TRUE(t->game->levelManager->isTourActive()); }},
      {"maptour", false, none, false, NONE, nullptr, nullptr, none},
      {"3lives", true, none, true, NONE, "[QUARVL]: Rewarding 3 estra lives", "Purchased-Life",
       [](GameItemsGl* t) {
         // In a level the lives go to the level's context, 3 + 3 = 6, and the game manager keeps
         // its 3. On the map, in the next row, the game manager's own count grows to 6.
         EXPECT_EQ(t->context()->getLives(), 6);
         EXPECT_EQ(t->game->gameManager->getLives(), 3);
       }},
      {"3lives", false, none, true, NONE, nullptr, "Purchased-Life",
       [](GameItemsGl* t) { EXPECT_EQ(t->game->gameManager->getLives(), 6); }},
      {"skiplevel", false, none, true, GAME_FILE, "[QUARVL]: Rewarding Skip Level", nullptr,
       [](GameItemsGl* t) { EXPECT_EQ(t->game->gameManager->findLevel("street", "market")->state, 1); }},
      {"skiplevel", false,
       [](GameItemsGl* t) {
         // With every condition already satisfied there is nothing left to skip, so the grant
         // fails and saves nothing, though its log line still appears.
         for (Achievement& a : t->game->gameManager->achievements) {
           for (AchievementCondition& c : a.conditions) c.satisfied = true;
         }
       },
       false, NONE, "[QUARVL]: Rewarding Skip Level", nullptr, none},
      {"unlock_more", false, none, true, GAME_FILE, "[QUARVL]: Rewarding pro levels pack", nullptr,
       [](GameItemsGl* t) { EXPECT_TRUE(t->game->gameManager->isAchieved("unlock_more")); }},
      {"unlock_more", true, none, true, GAME_FILE, "[QUARVL]: Rewarding pro levels pack", nullptr,
       [](GameItemsGl* t) { EXPECT_TRUE(t->game->gameManager->isAchieved("unlock_more")); }},
      {"unlock_", false, none, true, GAME_FILE, "[QUARVL]: Rewarding pro levels pack", nullptr,
       [](GameItemsGl* t) { EXPECT_TRUE(t->game->gameManager->isAchieved("unlock_")); }},
      {"unlock", false, none, false, NONE, nullptr, nullptr,
       [](GameItemsGl* t) { EXPECT_FALSE(t->game->gameManager->isAchieved("unlock")); }},
      {"goldenhat", true, none, false, NONE, nullptr, nullptr, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.inLevel ? " in a level" : " on the map"));
    ScreenManager::instance()->removeAll();
    // Replaced for each row, because the expected numbers count from a new manager's starting
    // values.
    delete game->gameManager;
    game->createGameManager();
    if (c.inLevel) {
      start();
    } else {
      game->showMap(false);
      ASSERT_EQ(game->levelManager, nullptr);
    }
    c.before(this);
    // Setting up the level or the map may have saved and reported events already, so files and
    // events are cleared only now, right before the grant. The result of remove is ignored, as a
    // file may not exist.
    std::remove(documentFile("game.sav.dat").c_str());
    std::remove(documentFile("level.sav.dat").c_str());
    Analytics::instance()->clear();
    LogCapture log;
    EXPECT_EQ(game->grantItem(c.id), c.granted);
    EXPECT_EQ(saved(), c.save);
    std::vector<std::string> lines;
    for (const std::string& line : log.lines) {
      if (line.find("Game State") == std::string::npos) lines.push_back(line);
    }
    // The whole list is compared, so an extra or repeated line fails as well as a missing one.
    EXPECT_EQ(lines, c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{});
    const auto& events = Analytics::instance()->getEvents();
    if (c.event) {
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].name, c.event);
      EXPECT_FALSE(events[0].timed);
    } else {
      EXPECT_TRUE(events.empty());
    }
    c.check(this);
  }
}

TEST_F(GameItemsGl, ASkipBoughtAtGameOverClosesTheShopAndGoesToTheMap) {
  start();
  game->showGameOver();
  game->showLevelShop();
  // Looked up before the grant and read after it: the grant only starts the shop's closing
  // transition, and no frame runs in between to finish it.
  GameScreen* shop = ScreenManager::instance()->findScreen("ShopScreen");
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(game->grantItem("skiplevel"));
  EXPECT_EQ(shop->state, TransitionOff);
  EXPECT_EQ(ScreenManager::instance()->getScreens().back()->name, "MapLoadingScreen");
}

TEST_F(GameItemsGl, DuringAHeroSwitchEnergyItemsFindNoHero) {
  start();
  context()->setEnergyLimit(5);
  // One update with Y held starts the switch and leaves no active player until it is over.
  InputDispatcher::instance()->setButton(BUTTON_Y, true);
  game->levelManager->update(1.0f / 60.0f);
  InputDispatcher::instance()->setButton(BUTTON_Y, false);
  ASSERT_EQ(context()->getActivePlayer(), nullptr);
  EXPECT_FALSE(game->isShopItemAvailable("refillenergy"));
  EXPECT_FALSE(game->grantItem("refillenergy"));
  EXPECT_TRUE(game->grantItem("extraenergy"));  // the limit still grows
  EXPECT_EQ(context()->getEnergyLimit(), 6);
}

// The body grants nothing: the fixture's launch has done so before it begins. Once achieved, the
// pack is no longer offered, and it adds nothing to the score.
TEST_F(GameItemsGl, EveryLaunchGrantsTheProPackAndSavesIt) {
  EXPECT_TRUE(game->gameManager->isAchieved("unlock_pro"));
  EXPECT_FALSE(game->isShopItemAvailable("unlock_pro"));
  EXPECT_TRUE(exists("game.sav.dat"));
  EXPECT_EQ(game->gameManager->getScore(), 0);
}
