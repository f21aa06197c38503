// The story and the ending on the demo content: where each leads when it
// ends, and whether the game is saved on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "GUI/Menu.h"
#include "Screens/StoryScreen.h"
#include "Shell/ResourcePaths.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"

namespace {

class StoryScreenTest : public ScreenFixture {
 protected:
  static std::string gameFile() { return ResourcePaths::instance()->documentPath("game.sav"); }
  static bool hasGameFile() {
    std::ifstream in(gameFile());
    return in.good();
  }
  // Counts lines equal to the exact log text, spelling included, so a change in the wording of the
  // save message makes the count 0. Each match adds 1, since a true comparison converts to 1.
  static int saves(const LogCapture& log) {
    int count = 0;
    for (const std::string& line : log.lines) count += line == "[QUARVL]: Game State successfuly saved";
    return count;
  }
  StoryScreen* story() { return find<StoryScreen>("StoryScreen"); }
};

}  // namespace

TEST_F(StoryScreenTest, LeavingTheStoryOfTheMainMenuReturnsThereWithoutSaving) {
  game->showMainMenu();
  game->showStory(false);
  settle();
  ASSERT_NE(story(), nullptr);
  EXPECT_EQ(story()->images.size(), 4u);
  // Removed once the story is already up, so a file found at the end can only have been written
  // while leaving it.
  std::remove(gameFile().c_str());
  LogCapture log;
  story()->getMenu()->result = "#EXIT";
  frames(30);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"MenuScreen"});
  EXPECT_EQ(saves(log), 0);
  EXPECT_FALSE(hasGameFile());
}

TEST_F(StoryScreenTest, TheStoryOfANewGameAndTheEndingLeadToTheMapAndSaveOnce) {
  for (bool ending : {false, true}) {
    SCOPED_TRACE(ending ? "ending" : "story");
    // The second pass starts with the first pass's map still on the stack; without this the list
    // of names below would not be this pass's alone.
    ScreenManager::instance()->removeAll();
    std::remove(gameFile().c_str());
    if (ending) {
      game->showEnding();
    } else {
      game->showStory(true);
    }
    settle();
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->listFile, ending ? "story/ending.dat" : "story/story.dat");
    // Capturing starts after the story has settled, so the count of one covers the way out and not
    // the opening.
    LogCapture log;
    press(BUTTON_B);  // B leaves the slides
    frames(30);
    EXPECT_EQ(stackNames(), std::vector<std::string>{"MapScreen"});
    EXPECT_EQ(saves(log), 1);
    EXPECT_TRUE(hasGameFile());
  }
}

TEST_F(StoryScreenTest, TheDemoStoryRunsByItselfToTheMap) {
  game->showStory(true);
  settle();
  int shown = 0;
  // The cap is 3600 frames, one minute at 60 a second: if the map never comes, the loop still ends
  // and the check below fails instead of hanging.
  for (; shown < 60 * 60 && top()->name != "MapScreen"; ++shown) frames(1);
  EXPECT_EQ(top()->name, "MapScreen");
  // Four slides of 8 seconds, the first without a fade.
  EXPECT_NEAR(shown / 60.0f, 32.0f, 0.5f);
}

TEST_F(StoryScreenTest, ATapOnTheSlideGoesOnAndTheLastOneEndsTheStory) {
  game->showMainMenu();
  game->showStory(false);
  settle();
  StoryScreen* screen = story();
  ASSERT_NE(screen, nullptr);
  // The first slide has index 0, so three taps lead to 1, 2 and 3; the fourth tap, after the loop,
  // finds no further slide and ends the story.
  for (unsigned int slide = 1; slide < 4; ++slide) {
    tap(480, 300);  // the middle of the picture
    frames(1);
    EXPECT_EQ(screen->index, slide);
    frames(60);  // the fade
  }
  tap(480, 300);
  frames(30);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"MenuScreen"});
}
