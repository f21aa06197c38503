// The coin shop: its lists, the row of item buttons, and buying with enough
// and with too few coins, on the map and in a level.
#include <gtest/gtest.h>

#include <sstream>

#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "GUI/Menu.h"
#include "GUI/MenuButton.h"
#include "Misc/DataFile.h"
#include "Screens/MessageScreen.h"
#include "Screens/ShopScreen.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"

namespace {

class ShopScreenTest : public ScreenFixture {
 protected:
  GameManager* progress() const { return game->gameManager; }
  void setCoins(int stored) { progress()->addScore(stored - progress()->getScore()); }
  ShopScreen* openShop(bool level) {
    if (level) {
      game->showLevelShop();
    } else {
      game->showMainShop();
    }
    settle();
    return find<ShopScreen>("ShopScreen");
  }
  static Menu::Button* button(ShopScreen* shop, const std::string& id) {
    return dynamic_cast<Menu::Button*>(shop->getMenu()->findItem("item_" + id));
  }
  // The centre of an item's button on the 960 x 640 screen: the shop's panel
  // is centred, and the menu's origin is its top left.
  static Vector2D centreOf(ShopScreen* shop, const std::string& id) {
    Menu* menu = shop->getMenu();
    Menu::Button* b = button(shop, id);
    return Vector2D(480.0f, 320.0f) + menu->position + b->position + b->getSize() * 0.5f;
  }
  void tapItem(ShopScreen* shop, const std::string& id) {
    Vector2D at = centreOf(shop, id);
    tap(at.x, at.y);
    frames(1);
  }
  std::string gameFile() const {
    std::string bytes;
    DataFile::read(documents.file("game.sav.dat"), bytes, 1 << 20, nullptr);
    return bytes;
  }
  // What the game file holds of the coins and lives: read back over changed values.
  void expectSaved(int coins, int lives) {
    progress()->addScore(1000);
    progress()->setLives(99);
    game->loadGameState();
    EXPECT_EQ(progress()->getScore(), coins);
    EXPECT_EQ(progress()->getLives(), lives);
  }
  std::string topName() { return top() ? top()->name : std::string(); }
};

}  // namespace

TEST(ShopList, ItemLinesAndWhatIsSkipped) {
  std::istringstream in(
      "ui/shop.mnu,audio/buy\n"
      "# id,title,price,image\n"
      "b,Bee,20,ui/b.png\n"
      "a,,35,ui/a.png\n"
      "refillenergy,Refill,30x,ui/r.png\n"
      "freebie,Free,0,ui/f.png\n"
      "short,Too short,10\n"
      "\n"
      "lonely\n"
      "item_x,Named like a button,10,ui/x.png\n"
      "minus,Gives coins,-5,ui/m.png\n"
      ",No id,10,ui/n.png\n"
      "nopicture,No picture,10,\n"
      "b,Bee again,25,ui/b2.png\n");
  LogCapture log;
  ShopScreen::ShopList list = ShopScreen::readShopList(in, "shop/test.txt");
  EXPECT_EQ(list.menuFile, "ui/shop.mnu");
  EXPECT_EQ(list.buySound, "audio/buy");
  EXPECT_EQ(list.refuseSound, "");

  struct Expected {
    const char* id;
    int price;
    const char* title;
    const char* image;
  } expected[] = {
      {"a", 35, "35", "ui/a.png"},                // an empty title shows the price
      {"b", 25, "Bee again", "ui/b2.png"},        // a later line of the same id wins
      {"refillenergy", 30, "Refill", "ui/r.png"},  // the price is a leading integer
  };
  ASSERT_EQ(list.items.size(), 3u);
  auto item = list.items.begin();
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    EXPECT_EQ(item->first, e.id);
    EXPECT_EQ(item->second.id, e.id);
    EXPECT_EQ(item->second.price, e.price);
    EXPECT_EQ(item->second.title, e.title);
    EXPECT_EQ(item->second.image, e.image);
    ++item;
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{
      "[QUARVL]: Skipped line 7 of shop/test.txt: an item needs an id, a title, a price and a picture",
      "[QUARVL]: Skipped line 10 of shop/test.txt: an id may not contain \"item_\"",
      "[QUARVL]: Skipped line 11 of shop/test.txt: a price may not be negative",
      "[QUARVL]: Skipped line 12 of shop/test.txt: the item has no id",
      "[QUARVL]: Skipped line 13 of shop/test.txt: the item has no picture",
  }));

  std::istringstream headerOnly("ui/other.mnu,,audio/no\n");
  ShopScreen::ShopList plain = ShopScreen::readShopList(headerOnly, "shop/plain.txt");
  EXPECT_EQ(plain.menuFile, "ui/other.mnu");
  EXPECT_EQ(plain.buySound, "");
  EXPECT_EQ(plain.refuseSound, "audio/no");
  EXPECT_TRUE(plain.items.empty());
}

TEST_F(ShopScreenTest, ItemButtonsStandInARowAfterTheMenusFirstItemInOrderOfTheirIds) {
  game->startLevel("tutorial", "first", 0);
  setCoins(70);
  ShopScreen* shop = openShop(true);
  ASSERT_NE(shop, nullptr);
  Menu* menu = shop->getMenu();
  std::vector<std::string> names;
  for (Menu::Item* item : menu->items) names.push_back(item->name);
  EXPECT_EQ(names, (std::vector<std::string>{"#EXIT", "item_3lives", "item_extraenergy",
                                             "item_magicianjumpacceleration", "item_maptour",
                                             "item_refillenergy", "item_skiplevel"}));
  // Six buttons of 96 with 40 between them, centred in the panel's 840.
  float x = 420.0f - (96.0f * 6.0f + 5.0f * 40.0f) / 2.0f;
  struct Expected {
    const char* id;
    bool enabled;  // 70 coins; the heroes' energy is full and the level has no tour
  } expected[] = {{"3lives", false}, {"extraenergy", true}, {"magicianjumpacceleration", false},
                  {"maptour", false}, {"refillenergy", false}, {"skiplevel", false}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    Menu::Button* b = button(shop, e.id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->position.x, x);
    EXPECT_EQ(b->position.y, 200.0f);
    EXPECT_EQ(b->enabled, e.enabled);
    EXPECT_EQ(b->alpha, e.enabled ? 255.0f : 100.0f);
    EXPECT_EQ(b->text, std::to_string(shop->getItems().at(e.id).price));
    x += 136.0f;
  }
  // The counter sits above the panel, its number 50 pixels in.
  EXPECT_EQ(shop->coinCounterPosition, Vector2D(-100.0f, 55.0f - 320.0f));
  EXPECT_EQ(shop->coinTextPosition, Vector2D(-50.0f, 79.0f - 320.0f));
}

TEST_F(ShopScreenTest, ABuyOnTheMapTakesTheStoredCoinsGrantsSavesAndCloses) {
  game->showMap(false);
  settle();
  setCoins(150);
  int lives = progress()->getLives();
  tap(816, 594);  // the map's shop button, left of the help
  frames(1);
  settle();
  auto* shop = find<ShopScreen>("ShopScreen");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->shopFile, "shop/main_shop.txt");
  EXPECT_FALSE(button(shop, "unlock_pro")->enabled);  // every launch grants it
  EXPECT_FALSE(button(shop, "skiplevel")->enabled);   // 250 coins
  ASSERT_TRUE(button(shop, "3lives")->enabled);

  tapItem(shop, "3lives");
  EXPECT_EQ(progress()->getScore(), 50);
  EXPECT_EQ(progress()->getLives(), lives + 3);
  EXPECT_EQ(shop->state, TransitionOff);
  expectSaved(50, lives + 3);
}

TEST_F(ShopScreenTest, TooFewCoinsBuyNothingAndSayWhy) {
  game->showMap(false);
  settle();
  setCoins(150);
  int lives = progress()->getLives();
  ShopScreen* shop = openShop(false);
  ASSERT_NE(shop, nullptr);

  // A button the coins do not cover cannot be chosen.
  tapItem(shop, "skiplevel");
  EXPECT_EQ(topName(), "ShopScreen");
  EXPECT_EQ(progress()->getScore(), 150);

  // The coins no longer cover an item shown as affordable.
  std::string saved = gameFile();
  setCoins(40);
  tapItem(shop, "3lives");
  auto* message = dynamic_cast<MessageScreen*>(top());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "You don't have enough coins!");
  EXPECT_EQ(progress()->getScore(), 40);
  EXPECT_EQ(progress()->getLives(), lives);
  EXPECT_EQ(shop->state, Active);
  EXPECT_EQ(shop->getMenu()->result, "");
  EXPECT_EQ(gameFile(), saved);
}

TEST_F(ShopScreenTest, InALevelTheLevelsCoinsCountButTheStoredCoinsPay) {
  game->startLevel("tutorial", "first", 0);
  settle();
  LevelContext* level = game->levelManager->getContext();
  setCoins(50);
  level->setScore(60);
  int lives = level->getLives();
  int storedLives = progress()->getLives();
  ShopScreen* shop = openShop(true);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(button(shop, "3lives")->enabled);  // 50 + 60 cover 100

  tapItem(shop, "3lives");
  EXPECT_EQ(progress()->getScore(), -50);
  EXPECT_EQ(level->getScore(), 60);
  EXPECT_EQ(level->getLives(), lives + 3);
  EXPECT_EQ(ShopScreen::coins(), 10);
  EXPECT_EQ(shop->state, TransitionOff);
  expectSaved(-50, storedLives);
}

TEST_F(ShopScreenTest, AGrantThatFailsGivesTheCoinsBack) {
  game->startLevel("tutorial", "first", 0);
  settle();
  setCoins(100);
  // During a hero switch no hero is under control: an energy refill finds nobody.
  InputDispatcher::instance()->setButton(BUTTON_Y, true);
  game->levelManager->update(1.0f / 60.0f);
  InputDispatcher::instance()->setButton(BUTTON_Y, false);
  ASSERT_EQ(game->levelManager->getContext()->getActivePlayer(), nullptr);
  ShopScreen* shop = openShop(true);
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(button(shop, "refillenergy")->enabled);

  LogCapture log;
  shop->getMenu()->result = "item_refillenergy";
  frames(1);
  EXPECT_EQ(progress()->getScore(), 100);
  EXPECT_TRUE(log.contains("[QUARVL]: Shop item refillenergy could not be granted; its price is given back"));
  auto* message = dynamic_cast<MessageScreen*>(top());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "That can't be had right now. You keep your coins.");
  EXPECT_EQ(shop->state, Active);

  // A result named like a button but of no item buys nothing.
  message->exitScreen();
  settle();
  shop->getMenu()->result = "item_ghost";
  frames(1);
  EXPECT_EQ(shop->state, Active);
  EXPECT_EQ(shop->getMenu()->result, "");
  EXPECT_EQ(progress()->getScore(), 100);
}

TEST_F(ShopScreenTest, CloseLeavesWithoutBuying) {
  game->showMap(false);
  settle();
  setCoins(500);
  ShopScreen* shop = openShop(false);
  ASSERT_NE(shop, nullptr);
  press(BUTTON_B);
  frames(1);
  EXPECT_EQ(shop->state, TransitionOff);
  EXPECT_EQ(progress()->getScore(), 500);
}
