// The shop list: a header line "menuFile[,buySound[,refuseSound]]" and one
// line per item, "id,title,price,image". Lines of fewer than two fields and
// lines whose first field begins with "#" are not items.
#include <cstdio>

#include "Misc/Log.h"
#include "Misc/NumberText.h"
#include "Misc/TextFields.h"
#include "Screens/ShopScreen.h"

ShopScreen::ShopList ShopScreen::readShopList(std::istream& in, const std::string& fileName) {
  ShopList list;
  std::vector<std::string> fields;
  if (readFields(in, ',', fields)) {
    list.menuFile = fields[0];
    if (fields.size() >= 2) list.buySound = fields[1];
    if (fields.size() >= 3) list.refuseSound = fields[2];
  }

  int lineNumber = 1;
  while (readFields(in, ',', fields)) {
    ++lineNumber;
    if (fields.size() < 2 || fields[0].compare(0, 1, "#") == 0) continue;
    const char* fault = nullptr;
    int price = fields.size() >= 4 ? readLong(fields[2]) : 0;
    if (fields.size() < 4) {
      fault = "an item needs an id, a title, a price and a picture";
    } else if (fields[0].empty()) {
      fault = "the item has no id";
    } else if (fields[0].find("item_") != std::string::npos) {
      // The buttons are named "item_" and the id; the name is taken apart again on a buy.
      fault = "an id may not contain \"item_\"";
    } else if (price < 0) {
      fault = "a price may not be negative";
    } else if (price > 0 && fields[3].empty()) {
      fault = "the item has no picture";
    }
    if (fault) {
      Log::game("Skipped line %d of %s: %s", lineNumber, fileName.c_str(), fault);
      continue;
    }
    if (price == 0) continue;  // not offered
    std::string title = fields[1];
    if (title.empty()) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", price);
      title = text;
    }
    list.items[fields[0]] = ShopItem(fields[0], price, title, fields[3]);
  }
  return list;
}
