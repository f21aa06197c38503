#pragma once

#include <istream>
#include <map>
#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

class FrameList;
class Menu;
class Sound;
class TextWriter;

// The coin shop: a popup that offers game features for golden coins. Its
// shop list names the shop's menu file, a purchase and a refusal sound, and
// the items; each item becomes a button of the menu (named "item_" and the
// item's id), enabled when the coins cover its price and the game can grant
// it now. A purchase takes the price from the stored coins, grants the item
// and closes the shop; a grant that fails gives the coins back.
class ShopScreen : public GameScreen {
 public:
  // One offered item.
  struct ShopItem {
    ShopItem() : price(0) {}
    ShopItem(const std::string& id, int price, const std::string& title, const std::string& image)
        : id(id), price(price), title(title), image(image) {}
    std::string id;     // the feature the game grants
    int price;          // golden coins
    std::string title;  // the button's label
    std::string image;  // the button's picture: frame 0 normal, 1 pressed
  };

  // What a shop list holds: the menu file, the two sound names ("" for
  // none) and the offered items by id.
  struct ShopList {
    std::string menuFile;
    std::string buySound;
    std::string refuseSound;
    std::map<std::string, ShopItem> items;
  };

  explicit ShopScreen(const std::string& shopFile);
  ~ShopScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  // Reads a shop list (ShopList.cpp). Lines that cannot be an item are
  // skipped with a log line naming the file and the line.
  static ShopList readShopList(std::istream& in, const std::string& fileName);
  // The coins the player has: the stored coins and, while a level runs, the
  // level's own.
  static int coins();

  Menu* getMenu() const { return menu; }
  const std::map<std::string, ShopItem>& getItems() const { return items; }

  std::string shopFile;
  Vector2D coinCounterPosition;
  Vector2D coinTextPosition;

 private:
  void addItemButtons();
  // Enables the buttons of the items the coins cover and the game offers now.
  void refreshItemButtons();
  void buy(const ShopItem& item);
  void release();

  TextWriter* font;
  Menu* menu;
  std::map<std::string, ShopItem> items;
  Sound* buySound;
  Sound* refuseSound;
  FrameList* coinCounter;
};
