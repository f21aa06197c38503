/*
 * Sells the items of a shop list through buttons added to an ordinary menu. loadContent reads the
 * list, builds the menu and inserts one button per item; update then maps the chosen button's name
 * back to an item by cutting off the prefix, and buy charges, grants and saves. The items map is
 * the link between buttons and prices, so it must be filled before the buttons are made and live
 * as long as they do. Button states are computed on loading and after a failed grant, not on every
 * frame, which is why buy checks the coins again.
 */
#include "Screens/ShopScreen.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>

#include "Audio/Sound.h"
#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "GUI/Menu.h"
#include "GUI/MenuButton.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/TextWriter.h"
#include "Misc/Assert.h"
#include "Misc/Log.h"
#include "Misc/TextFields.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"

namespace {

// The erase and the two compare calls count this prefix as 5 characters, so they must change
// together with it.
const char* const kButtonPrefix = "item_";

// Removes each occurrence found, not just the leading one: "item_item_x" becomes "x". An id that
// held the prefix itself could not be found again, which is why readShopList refuses such ids.
std::string withoutPrefix(std::string name) {
  for (size_t at = name.find(kButtonPrefix); at != std::string::npos;
       at = name.find(kButtonPrefix, at)) {
    name.erase(at, 5);
  }
  return name;
}

}  // namespace

ShopScreen::ShopScreen(const std::string& shopFile)
    : shopFile(shopFile),
      font(nullptr),
      menu(nullptr),
      buySound(nullptr),
      refuseSound(nullptr),
      coinCounter(nullptr) {
  name = "ShopScreen";
}

// A screen deleted without being unloaded (a stack emptied at once) still
// gives up its menu and leaves the input dispatcher.
ShopScreen::~ShopScreen() { release(); }

// Runs on loading, unloading and destruction. Each pointer is set to null after its delete, so a
// repeated call does no harm.
void ShopScreen::release() {
  items.clear();
  delete menu;
  menu = nullptr;
  delete buySound;
  buySound = nullptr;
  delete refuseSound;
  refuseSound = nullptr;
  delete coinCounter;
  coinCounter = nullptr;
  delete font;
  font = nullptr;
}

// The sum is made in long long and then clamped to the int range: 2000000000 stored and 1000000000
// from the level give 2147483647 instead of wrapping to a negative number.
int ShopScreen::coins() {
  Game* game = Game::instance();
  long long total = game->gameManager ? game->gameManager->getScore() : 0;
  LevelContext* level = game->levelManager ? game->levelManager->getContext() : nullptr;
  if (level) total += level->getScore();
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, total)));
}

void ShopScreen::loadContent() {
  GameScreen::loadContent();
  // A repeated load starts empty, so the pointers assigned below do not overwrite live objects.
  release();
  float s = Game::instance()->screenScale;
  font = new TextWriter("ui/lucida-bold");
  coinCounter = new FrameList("ui/hud_score_back.png", false);
  float h = static_cast<float>(ScreenManager::instance()->rectangle.height);
  float w = static_cast<float>(coinCounter->getFrameWidth());
  // Coordinates count from the screen's centre: -w / 2 centres the counter sideways. At scale 1
  // and a height of 600, y is 55 - 300 = -245.
  coinCounterPosition = Vector2D(-w / 2.0f, 55.0f * s - h / 2.0f);
  coinTextPosition = coinCounterPosition + Vector2D(50.0f * s, 24.0f * s);

  std::ifstream in;
  openLayoutFile(in, shopFile);
  ShopList list = readShopList(in, shopFile);
  bool menuNamed = !list.menuFile.empty();
  // Logged ahead of the assertion, so the list's name is on record even if that ends the program.
  if (!menuNamed) Log::game("The shop list %s names no menu file", shopFile.c_str());
  QUARVL_ASSERT(menuNamed);
  if (!list.buySound.empty()) buySound = new Sound(list.buySound);
  if (!list.refuseSound.empty()) refuseSound = new Sound(list.refuseSound);
  items = list.items;

  menu = new Menu(Vector2D(0.5f, 0.5f), list.menuFile, "", {"tapjoy", "fblikecoins", "kestrova"});
  addItemButtons();
}

// The items come out of a map, so the buttons stand in the order of their ids, not in the order of
// the list's lines.
void ShopScreen::addItemButtons() {
  if (items.empty()) return;
  float s = Game::instance()->screenScale;
  float y = 200.0f * s;
  int spacing = static_cast<int>(40.0f * s);
  int n = static_cast<int>(items.size());
  float x = 0.0f;
  int k = 0;
  for (const auto& entry : items) {
    const ShopItem& item = entry.second;
    Menu::Button* button =
        new Menu::Button(kButtonPrefix + item.id, item.image, 0, 1, Vector2D(x, y), item.title);
    // A button's size is known only once it exists, so the first is made at x = 0 and then moved
    // to the row's start. The row is centred as if all buttons had the first one's width: three of
    // 100 with spacing 40 take 380, and in a menu 800 wide they start at 400 - 190 = 210.
    if (k == 0) {
      int bw = static_cast<int>(button->getSize().x);
      float mw = menu->getSize().x;
      x = static_cast<float>(static_cast<int>(mw / 2.0f - static_cast<float>((bw * n + (n - 1) * spacing) / 2)));
      button->setPosition(Vector2D(x, y));
    }
    // After the menu file's first item and the buttons before this one; a
    // menu file without items gets the buttons alone.
    size_t at = std::min(static_cast<size_t>(k + 1), menu->items.size());
    // With file items A and B and shop buttons 1 and 2 the order becomes A, 1, 2, B.
    menu->items.insert(menu->items.begin() + static_cast<long>(at), button);
    x += button->getSize().x + static_cast<float>(spacing);
    ++k;
  }
  refreshItemButtons();
}

// Touches a menu item only if its name starts with the prefix and the rest is a known id; the menu
// file's other items keep their state. Having exactly the price is enough.
void ShopScreen::refreshItemButtons() {
  Game* game = Game::instance();
  int have = coins();
  for (Menu::Item* button : menu->items) {
    if (button->name.compare(0, 5, kButtonPrefix) != 0) continue;
    auto item = items.find(withoutPrefix(button->name));
    if (item == items.end()) continue;
    bool offered = item->second.price <= have && game->isShopItemAvailable(item->first);
    button->enabled = offered;
    button->alpha = offered ? 255.0f : 100.0f;
  }
}

void ShopScreen::unloadContent() {
  release();
  GameScreen::unloadContent();
}

void ShopScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                        bool popupAbove) {
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (otherScreenHasFocus || state != Active || !menu) return;
  menu->update(dt);
  std::string r = menu->result;
  // The result is cleared before acting on it, so one press cannot buy twice. Results that match
  // neither branch are left in the menu.
  if (r == "#EXIT") {
    menu->result.clear();
    exitScreen();
  } else if (r.compare(0, 5, kButtonPrefix) == 0) {
    menu->result.clear();
    auto item = items.find(withoutPrefix(r));
    // A menu file's own item named like a shop button buys nothing.
    if (item != items.end()) buy(item->second);
  }
}

// The item is a reference into the items map, so the shop must not be reloaded or released before
// its last use here. The check counts the level's coins too: 30 stored and 50 from the level pass
// for a price of 60.
void ShopScreen::buy(const ShopItem& item) {
  Game* game = Game::instance();
  if (coins() < item.price || !game->gameManager) {
    if (refuseSound) refuseSound->play();
    game->showMessage("You don't have enough coins!");
    return;
  }
  // The price comes off the stored coins, even when the level's coins were
  // needed to reach it; the level keeps its own score.
  game->gameManager->addScore(-item.price);
  // The price is already off at this point, so the failure branch has to add the same amount back
  // before it returns.
  if (!game->grantItem(item.id, false)) {
    game->gameManager->addScore(item.price);
    Log::game("Shop item %s could not be granted; its price is given back", item.id.c_str());
    if (refuseSound) refuseSound->play();
    refreshItemButtons();
    game->showMessage("That can't be had right now. You keep your coins.");
    return;
  }
  if (buySound) buySound->play();
  // Saved after both the charge and the grant, so the saved state cannot hold one without the
  // other.
  game->saveGameState(false);
  exitScreen();
}

void ShopScreen::draw(float dt) {
  GameScreen::draw(dt);
  if (!menu) return;
  TextureManager::instance()->begin(true);
  menu->draw();
  // The counter and the font are created before the menu and released along with it, so the menu
  // check above covers them too.
  coinCounter->drawFrame(coinCounterPosition, 0, Vector2D(1.0f, 1.0f));
  char text[16];
  // The longest text, a space and an 11-character negative int, needs 13 bytes with its end mark.
  std::snprintf(text, sizeof text, " %d", coins());
  font->drawTextAligned(coinTextPosition, text, COLOR_WHITE, Vector2D(0.0f, 0.5f));
  TextureManager::instance()->end();
}
