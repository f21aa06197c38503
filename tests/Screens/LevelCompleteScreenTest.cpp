// The level-complete summary: its texts, the buttons that wait 1.5 seconds
// of active time, the shares, the leaderboards and the way to the map.
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "GUI/Menu.h"
#include "GUI/MenuItem.h"
#include "Screens/LevelCompleteScreen.h"
#include "Shell/NotificationCenter.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedPlatform.h"

namespace {

// Plays the level-complete summary through the running game and watches what leaves it. show()
// names the finished level, opens the screen and settles it; activeFor() then runs frames up to a
// wanted active time, and a test either presses a button or writes a result straight into the
// menu. Shares and leaderboard requests leave as notifications, which the observers set up here
// gather in posts and leaderboards, while the way to the map is read from the screen stack.
class LevelCompleteScreenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    NotificationCenter* center = NotificationCenter::instance();
    center->addObserver("postToSocialService", this,
                        [this](const UserInfo& info) { posts.push_back(info); });
    center->addObserver("showGameCenterLeaderboards", this,
                        [this](const UserInfo&) { ++leaderboards; });
  }
  void TearDown() override {
    // Both callbacks hold this fixture's address and write to its members, so they must go before
    // the fixture does; a later post would otherwise write to a dead object.
    NotificationCenter::instance()->removeObserver(this);
    ScreenFixture::TearDown();
  }
  // The street's first level done in 125 seconds with 340 coins.
  LevelCompleteScreen* show(int score = 340, int seconds = 125) {
    game->gameManager->setCurrentLevel("street", "market");
    game->showLevelComplete(score, seconds);
    settle();
    return find<LevelCompleteScreen>("LevelCompleteScreen");
  }
  // Runs active frames until the screen has been active for the given time.
  void activeFor(LevelCompleteScreen* screen, float seconds) {
    while (screen->elapsed + 1.0f / 120.0f < seconds) frames(1);
  }

  ScriptedPlatform platform;
  std::vector<UserInfo> posts;
  int leaderboards = 0;
};

}  // namespace

TEST_F(LevelCompleteScreenTest, ShowsTheCoinsAndTheTimeInMinutesAndSeconds) {
  // Minutes are left unpadded and seconds take two digits: 125 is 2 * 60 + 5, so "2:05". The cases
  // end at the last second before an hour.
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{125, "2:05"}, {59, "0:59"}, {0, "0:00"}, {600, "10:00"}, {3599, "59:59"}};
  for (const Case& c : cases) EXPECT_EQ(LevelCompleteScreen::formatTime(c.seconds), c.text);
  LevelCompleteScreen screen(340, 125);
  EXPECT_EQ(screen.scoreText, "X 340");
  EXPECT_EQ(screen.timeText, "2:05");
}

TEST_F(LevelCompleteScreenTest, ButtonsWaitOneAndAHalfSecondsThenBLeadsToTheMap) {
  LevelCompleteScreen* screen = show();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"LevelCompleteScreen"});
  activeFor(screen, 1.0f);
  press(BUTTON_B);
  frames(1);
  EXPECT_EQ(screen->state, Active);
  EXPECT_EQ(screen->getMenu()->result, "");  // dropped, not kept for later

  // Time under another screen's focus does not count.
  game->showMessage("a moment");
  // At a sixtieth of a second each, these frames last 1.5 s, enough to open the buttons if they
  // counted.
  frames(90);
  EXPECT_LT(screen->elapsed, 1.1f);
  top()->exitScreen();
  frames(20);
  // activeFor() may stop up to 1/120 s short, so 1.6 rather than 1.5 makes sure the wait is over.
  activeFor(screen, 1.6f);
  press(BUTTON_B);
  frames(1);
  EXPECT_TRUE(screen->exiting);
  EXPECT_EQ(stackNames().back(), "MapLoadingScreen");
  // The limit of 120 frames lets a loading screen that never hands over fail the next check
  // instead of hanging the run.
  for (int i = 0; i < 120 && stackNames() != std::vector<std::string>{"MapScreen"}; ++i) frames(1);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"MapScreen"});
}

TEST_F(LevelCompleteScreenTest, SharesAndLeaderboardsMayBeUsedAgainAndAgain) {
  game->gameCenterAvailable = true;
  LevelCompleteScreen* screen = show();
  ASSERT_NE(screen, nullptr);
  activeFor(screen, 1.6f);
  // The menu holds one result at a time, so each needs a frame of its own.
  for (const char* service : {"twitter", "facebook", "twitter"}) {
    screen->getMenu()->result = service;
    frames(1);
  }
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].at("message"), "I've just completed Market Lane in Quarvelle in 2:05");
  EXPECT_EQ(posts[0].at("service"), "twitter");
  EXPECT_EQ(posts[1].at("service"), "facebook");
  EXPECT_EQ(posts[2].at("service"), "twitter");
  screen->getMenu()->result = "gamecenter";
  frames(1);
  screen->getMenu()->result = "gamecenter";
  frames(1);
  EXPECT_EQ(leaderboards, 2);
  EXPECT_EQ(screen->state, Active);

  // Without Game Center the leaderboards stay shut.
  game->gameCenterAvailable = false;
  screen->getMenu()->result = "gamecenter";
  frames(1);
  EXPECT_EQ(leaderboards, 2);
}

TEST_F(LevelCompleteScreenTest, BeforeSystemVersionSixThereIsNothingToShare) {
  platform.version = "5.1";
  LevelCompleteScreen* screen = show();
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> names;
  for (Menu::Item* item : screen->getMenu()->items) names.push_back(item->name);
  EXPECT_EQ(names, std::vector<std::string>{"#EXIT"});
}
