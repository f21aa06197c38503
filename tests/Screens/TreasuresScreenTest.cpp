// The treasure gallery on the demo content: its order, where it opens, and
// the post it offers after a find.
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "GUI/Menu.h"
#include "Screens/TreasuresScreen.h"
#include "Shell/NotificationCenter.h"
#include "support/ScreenFixture.h"

namespace {

class TreasuresScreenTest : public ScreenFixture {
 protected:
  // The observers are cleared after the fixture's own setup, so the one added here is the only one
  // left and each post lands in the list once.
  void SetUp() override {
    ScreenFixture::SetUp();
    NotificationCenter::instance()->removeAll();
    NotificationCenter::instance()->addObserver(
        "postToSocialService", this, [this](const UserInfo& info) { posts.push_back(info); });
  }
  // The observer's lambda holds this test object, so it has to go before the object does; a later
  // post would otherwise call into a destroyed test.
  void TearDown() override {
    NotificationCenter::instance()->removeAll();
    ScreenFixture::TearDown();
  }
  // The gallery as a level's treasure opens it.
  TreasuresScreen* openFor(const std::string& treasure) {
    auto* screen = new TreasuresScreen(Vector2D(0.5f, 0.5f), "ui/treasures.dat", treasure);
    screen->isPopup = true;
    game->pushScreen(screen);
    settle();
    return screen;
  }
  // The screen is looked up as "TreasureScreen", without the plural of its class name.
  TreasuresScreen* gallery() { return find<TreasuresScreen>("TreasureScreen"); }

  std::vector<UserInfo> posts;
};

}  // namespace

TEST_F(TreasuresScreenTest, FoundTreasuresComeFirstInReverseOrderAndItOpensOnTheOneFound) {
  // The order of these two calls matters: the key is found first and the medallion second, so the
  // gallery shows the medallion at 0, the key at 1 and the mask, still missing, at 2.
  game->gameManager->treasureFound("golden_key", {45.0f, 2, 0});
  game->gameManager->treasureFound("sun_medallion", {45.0f, 2, 0});
  struct Case {
    const char* treasure;
    // The index follows the sorted list, not the file. A treasure not found yet still opens at its
    // own place, as the mask does at 2, while an empty or unknown name falls back to 0.
    unsigned int index;
  } cases[] = {{"golden_key", 1}, {"sun_medallion", 0}, {"silver_mask", 2}, {"", 0}, {"nothing", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.treasure);
    ScreenManager::instance()->removeAll();
    TreasuresScreen* screen = openFor(c.treasure);
    EXPECT_EQ(screen->names,
              (std::vector<std::string>{"sun_medallion", "golden_key", "silver_mask"}));
    EXPECT_EQ(screen->images,
              (std::vector<std::string>{"treasures/sun_medallion.png", "treasures/golden_key.png",
                                        "treasures/silver_mask_missing.png"}));
    EXPECT_EQ(screen->index, c.index);
  }
}

TEST_F(TreasuresScreenTest, FromTheMenuItShowsWhatTheGameFileHolds) {
  // Nothing found yet: the missing pictures in file order, from the first.
  game->showMainMenu();
  game->showTreasures();
  settle();
  ASSERT_NE(gallery(), nullptr);
  EXPECT_EQ(gallery()->images,
            (std::vector<std::string>{"treasures/silver_mask_missing.png",
                                      "treasures/golden_key_missing.png",
                                      "treasures/sun_medallion_missing.png"}));
  // The menu names no treasure, so the gallery starts at 0, here the mask, which is first in the
  // file.
  EXPECT_EQ(gallery()->index, 0u);

  // Every treasure found and saved: the found pictures in reverse order.
  for (const char* name : {"silver_mask", "golden_key", "sun_medallion"}) {
    game->gameManager->treasureFound(name, {45.0f, 2, 0});
  }
  // Saved before the menu is opened again, because the gallery reached from there is expected to
  // show what the file holds. With all three found, the file order mask, key, medallion turns into
  // medallion, key, mask.
  game->saveGameState(false);
  ScreenManager::instance()->removeAll();
  game->showMainMenu();
  game->showTreasures();
  EXPECT_EQ(gallery()->images,
            (std::vector<std::string>{"treasures/sun_medallion.png", "treasures/golden_key.png",
                                      "treasures/silver_mask.png"}));
}

TEST_F(TreasuresScreenTest, WithoutProgressEveryTreasureIsMissing) {
  // Kept so that the pointer can be put back at the end. The key is recorded as found in it, which
  // shows that the gallery without progress ignores the find instead of merely having none to
  // show.
  GameManager* progress = game->gameManager;
  progress->treasureFound("golden_key", {45.0f, 2, 0});
  game->gameManager = nullptr;
  TreasuresScreen* screen = openFor("golden_key");
  EXPECT_EQ(screen->names,
            (std::vector<std::string>{"silver_mask", "golden_key", "sun_medallion"}));
  EXPECT_EQ(screen->images[1], "treasures/golden_key_missing.png");
  // In file order the key is second, so the gallery opens on 1 even though its picture is the
  // missing one.
  EXPECT_EQ(screen->index, 1u);
  ScreenManager::instance()->removeAll();
  game->gameManager = progress;
}

TEST_F(TreasuresScreenTest, ClosingTheGalleryOfAFindOffersOnePostAboutTheLevel) {
  // The post names the level, so the current one has to be set before the find; "market" appears
  // in the message by its title, "Market Lane".
  game->gameManager->setCurrentLevel("street", "market");
  game->gameManager->treasureFound("golden_key", {45.0f, 2, 0});
  TreasuresScreen* screen = openFor("golden_key");
  frames(10);
  // Opening the gallery and running it for ten frames posts nothing; the offer comes with the
  // closing.
  EXPECT_TRUE(posts.empty());
  press(BUTTON_B);
  frames(30);
  EXPECT_EQ(gallery(), nullptr);
  (void)screen;
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].at("message"), "I've just found a treasure in Market Lane level in Quarvelle");
  EXPECT_EQ(posts[0].at("service"), "twitter");
}

TEST_F(TreasuresScreenTest, NoPostFromTheMenusGalleryNorFromAGallerySweptAway) {
  game->showMainMenu();
  game->showTreasures();
  settle();
  // The posts are checked once, at the end of the test, so that single check covers this closing
  // and both galleries swept away below.
  gallery()->getMenu()->result = "#EXIT";
  frames(30);
  EXPECT_EQ(gallery(), nullptr);

  // A gallery of a find that the stack loses without the player closing it.
  openFor("golden_key");
  // Starting the game takes the gallery off the stack without a press of B; the removal of all
  // screens further down is the second way to lose it.
  game->start();
  frames(30);
  EXPECT_EQ(gallery(), nullptr);
  openFor("golden_key");
  ScreenManager::instance()->removeAll();
  EXPECT_TRUE(posts.empty());
}
