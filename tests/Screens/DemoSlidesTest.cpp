// The demo content's slide lists: the control help of every kind of
// controller and the credits load and are left the way players leave them.
#include <gtest/gtest.h>

#include "GUI/Menu.h"
#include "Screens/SlideshowScreen.h"
#include "support/ScreenFixture.h"

namespace {

class DemoSlidesTest : public ScreenFixture {
 protected:
  SlideshowScreen* show() { return find<SlideshowScreen>("SlidshowScreen"); }
};

}  // namespace

TEST_F(DemoSlidesTest, TheControlHelpOfEveryControllerEndsOnAOrATap) {
  struct Case {
    int type;
    const char* picture;
  } cases[] = {{0, "ui/view_controls_touch.png"},    {10, "ui/view_controls_ouya.png"},
               {11, "ui/view_controls_generic.png"}, {12, "ui/view_controls_moga-ios.png"},
               {20, "ui/view_controls_mac.png"}};
  for (const Case& c : cases) {
    for (bool byTap : {false, true}) {
      SCOPED_TRACE(std::to_string(c.type) + (byTap ? " tap" : " A"));
      ScreenManager::instance()->removeAll();
      game->setControllerType(c.type);
      game->showMap(false);
      game->showViewControls();
      settle();
      ASSERT_NE(show(), nullptr);
      EXPECT_EQ(show()->images, std::vector<std::string>{c.picture});
      EXPECT_TRUE(show()->finishAtEnd);
      if (byTap) {
        tap(120, 80);
      } else {
        press(BUTTON_A);
      }
      frames(30);
      EXPECT_EQ(stackNames(), std::vector<std::string>{"MapScreen"});
    }
  }
}

TEST_F(DemoSlidesTest, TheCreditsTurnTheirPagesAndCloseAfterTheLast) {
  game->showMainMenu();
  game->showCredits();
  settle();
  ASSERT_NE(show(), nullptr);
  EXPECT_EQ(show()->images.size(), 4u);
  int shown = 0;
  for (; shown < 60 * 60 && show(); ++shown) frames(1);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"MenuScreen"});
  EXPECT_NEAR(shown / 60.0f, 4 * 6.0f + 0.2f, 0.5f);  // four pages of 6 seconds and the fade-out
}
