// Treasures: found once by the hero under control, told to the game's
// progress, and opening the treasure gallery over the level; hidden until
// their keys come when they wait for some; their saved values.
#include <gtest/gtest.h>

#include <sstream>

#include "Core/GameManager.h"
#include "Objects/Others/Treasure.h"
#include "Screens/TreasuresScreen.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"
#include "support/ObjectWorld.h"

namespace {

// Same column as the fighter that the fixture places at (10.5, 10.0), so a treasure here is within
// reach without moving the hero: one tick is enough to find it.
const Vector2D AT_HERO(10.5f, 8.5f);

// Entries of extra are assigned by key, so they add to the defaults or replace one of the same
// name.
PropertyMap mask(const PropertyMap& extra = {}) {
  PropertyMap p{{"image", "objects/silver_mask.png"}, {"treasure", "silver_mask"}, {"sound", "audio/treasure"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

// The screen manager and the game are singletons that outlive a test, so the fixture clears the
// screens and makes new progress before each one. Otherwise a gallery or an achieved treasure from
// an earlier test would spoil the counts.
class TreasureGl : public testing::Test {
 protected:
  TreasureGl() {
    ScreenManager::instance()->removeAll();
    Game::instance()->createGameManager();
    world.fighter(10.5f, 10.0f);
    world.step();
  }
  ~TreasureGl() override {
    // This body runs before the member world is destroyed, so screens and progress go while the
    // level still exists. The pointer is reset after the delete because the game singleton would
    // otherwise keep a dangling one.
    ScreenManager::instance()->removeAll();
    delete Game::instance()->gameManager;
    Game::instance()->gameManager = nullptr;
  }
  // The galleries opened so far.
  static std::vector<TreasuresScreen*> galleries() {
    std::vector<TreasuresScreen*> found;
    for (GameScreen* screen : ScreenManager::instance()->getScreens()) {
      // The cast gives null for other kinds of screen, which are skipped. The manager's order is
      // kept, so the second gallery opened is looked up at index 1.
      TreasuresScreen* gallery = dynamic_cast<TreasuresScreen*>(screen);
      if (gallery) found.push_back(gallery);
    }
    return found;
  }

  ObjectWorld world;
};

}  // namespace

TEST_F(TreasureGl, AFindIsToldToTheGameAndOpensTheGalleryOnce) {
  Treasure treasure(AT_HERO, mask());
  EXPECT_EQ(treasure.getKind(), 12);
  GameManager* progress = Game::instance()->gameManager;
  // Checked first, since the achievement seen after the tick proves nothing if it was already
  // there.
  ASSERT_FALSE(progress->isAchieved("silver_mask"));
  world.tick({&treasure});
  EXPECT_TRUE(treasure.isFound());
  EXPECT_TRUE(progress->isAchieved("silver_mask"));
  EXPECT_FALSE(treasure.isVisible());
  EXPECT_TRUE(treasure.isActive());
  std::vector<TreasuresScreen*> opened = galleries();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0]->isPopup);
  EXPECT_EQ(opened[0]->name, "TreasureScreen");
  EXPECT_EQ(opened[0]->listFile, "ui/treasures.dat");
  EXPECT_EQ(opened[0]->treasureName, "silver_mask");
  EXPECT_EQ(opened[0]->alignment, Vector2D(0.5f, 0.5f));

  // Later touches do nothing.
  world.tick({&treasure}, 10);
  // The hero still stands on the treasure during these ten ticks, so only the found state keeps a
  // second gallery from opening.
  EXPECT_EQ(galleries().size(), 1u);

  // Without a sound and a name: the gallery opens all the same, on no treasure.
  Treasure nameless(AT_HERO, {{"image", "objects/silver_mask.png"}});
  world.tick({&nameless});
  ASSERT_EQ(galleries().size(), 2u);
  EXPECT_EQ(galleries()[1]->treasureName, "");
}

TEST_F(TreasureGl, ATreasureWaitingForAKeyIsHiddenAndCannotBeFound) {
  Treasure treasure(AT_HERO, mask({{"enabledKey", "lever"}, {"messageImage", "no/such/picture.png"}}));
  world.tick({&treasure}, 5);
  EXPECT_FALSE(treasure.isVisible());
  EXPECT_FALSE(treasure.isFound());
  EXPECT_TRUE(galleries().empty());
  world.level.addKeys("lever");
  // Enabling and finding take separate ticks: this one uses up the key and shows the treasure, and
  // the next one lets the hero find it.
  world.tick({&treasure});
  EXPECT_TRUE(treasure.isEnabled());
  EXPECT_TRUE(treasure.isVisible());
  EXPECT_EQ(world.level.getKeyRegistry().count("lever"), 0);
  EXPECT_TRUE(galleries().empty());
  world.tick({&treasure});
  EXPECT_TRUE(treasure.isFound());
}

TEST_F(TreasureGl, ARestoredFindStaysHiddenAndInert) {
  Treasure found(AT_HERO, mask());
  world.tick({&found});
  // Removes the gallery opened by the first find, so that the empty list checked below speaks for
  // the restored treasure alone.
  ScreenManager::instance()->removeAll();
  std::ostringstream out;
  found.saveState(out);
  EXPECT_EQ(found.savedValueCount(), 5);
  EXPECT_EQ(out.str().size(), 35u);

  Treasure restored(AT_HERO, mask());
  std::istringstream in(out.str());
  restored.loadState(in);
  EXPECT_TRUE(restored.isFound());
  world.tick({&restored}, 5);
  EXPECT_FALSE(restored.isVisible());
  EXPECT_TRUE(galleries().empty());

  // A stream that breaks off after "enabled" counts it as found.
  Treasure cut(AT_HERO, mask());
  // Only three bytes of the 35 that a full save takes, so loadState runs out of input before it
  // reads the found flag.
  std::istringstream shortStream(std::string("\1\1\1", 3));
  cut.loadState(shortStream);
  EXPECT_TRUE(cut.isFound());
}
