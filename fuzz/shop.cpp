// Shop lists: the menu, the sounds and the items of a coin shop.
#include <sstream>

#include "FuzzSupport.h"
#include "Screens/ShopScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ShopScreen::readShopList(in, "fuzz/input.txt");
  });
  return 0;
}
