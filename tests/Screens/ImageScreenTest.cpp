// The picture screen: its picture under the buttons of its menu, closed by
// "#EXIT" alone, and a picture the content lacks.
#include <gtest/gtest.h>

#include "GUI/Menu.h"
#include "Screens/ImageScreen.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"

namespace {

class ImageScreenTest : public ScreenFixture {
 protected:
  ImageScreen* screen() { return dynamic_cast<ImageScreen*>(top()); }
};

}  // namespace

TEST_F(ImageScreenTest, ItShowsThePictureAndClosesOnlyOnExit) {
  game->showImageScreen("treasures/golden_key.png");
  settle();
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->name, "ImageScreen: treasures/golden_key.png");
  Menu* menu = screen()->getMenu();
  ASSERT_NE(menu->background, nullptr);
  EXPECT_EQ(menu->position.x, 0.0f);  // the screen's centre
  EXPECT_EQ(menu->position.y, 0.0f);
  // Any other result is dropped at once.
  menu->result = "info";
  frames(1);
  EXPECT_EQ(menu->result, "");
  EXPECT_EQ(screen()->state, Active);
  press(BUTTON_B);
  frames(1);
  EXPECT_EQ(screen()->state, TransitionOff);
  frames(20);
  EXPECT_TRUE(stackNames().empty());

  // Pause closes it too, and so does a tap anywhere.
  for (int way = 0; way < 2; ++way) {
    game->showImageScreen("treasures/golden_key.png");
    settle();
    if (way == 0) {
      press(BUTTON_PAUSE);
    } else {
      tap(100, 500);
    }
    frames(1);
    EXPECT_EQ(screen()->state, TransitionOff) << way;
    frames(20);
  }
}

TEST_F(ImageScreenTest, APictureTheContentLacksIsLoggedAndTheScreenStillCloses) {
  LogCapture log;
  game->showImageScreen("friends/nobody.png");
  settle();
  EXPECT_TRUE(log.contains("[QUARVL]: Picture not found: friends/nobody.png"));
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->getMenu()->background, nullptr);
  frames(5);
  press(BUTTON_B);
  frames(20);
  EXPECT_TRUE(stackNames().empty());
}
