// The whole demo game played by the real program, from launch to the ending,
// with the keyboard alone: the main menu, the map, and every level of the
// game flow to its exit by the play script that lies beside its content
// script (tools/content/playthrough/). A level changed so that its script
// no longer finishes it fails here. After each level the level-complete
// screen must stand, and back on the map the game file must hold the level's
// completion; the last level ends in the ending, which leads to the map.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "Core/GameManager.h"
#include "Shell/InputDispatcher.h"
#include "support/LogCapture.h"
#include "support/LoopbackAudio.h"
#include "support/PlayThrough.h"
#include "support/ShellFixture.h"

namespace {

class PlayThroughGl : public ShellFixture {
 protected:
  void SetUp() override {
    resetInput();
    ShellFixture::SetUp();
    // Sounds end after as many frames on every machine: the mix is rendered
    // by the frame (a tile-swapping region opens once its sound has ended).
    audio.reset(new LoopbackAudio());
    ASSERT_TRUE(audio->ok());
  }
  void TearDown() override {
    app.reset();
    Game::instance()->destroy();
    audio.reset();
    ShellFixture::TearDown();
    resetInput();
  }
  static void resetInput() {
    InputDispatcher::instance()->dispatchTouches(TouchList());
    InputDispatcher::instance()->clearButtons();
  }
  std::string gameFile() const {
    std::ifstream in(documents.file("game.sav.dat"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::unique_ptr<LoopbackAudio> audio;
  std::unique_ptr<ShellApp> app;
};

}  // namespace

TEST_F(PlayThroughGl, EveryLevelByItsScriptFromLaunchToTheEnding) {
  LogCapture log;
  app.reset(new ShellApp(options, &sound));
  ASSERT_TRUE(app->start());
  app->getController().setPaced(false);
  PlayDriver driver(*app);
  driver.setAfterFrame([this] { audio->render(LoopbackAudio::RATE / 60); });

  // The main menu's first item, Play, opens the map of the new game.
  ASSERT_TRUE(driver.settleOn({"MenuScreen"}));
  ASSERT_TRUE(driver.tap("jump"));

  // The scripts cover the game flow, level by level in its order.
  const std::vector<PlayLevel>& levels = demoPlayLevels();
  std::vector<std::string> flow;
  for (const Stage& stage : Game::instance()->gameManager->stages) {
    for (const Level& level : stage.levels) flow.push_back(stage.name + "." + level.name);
  }
  std::vector<std::string> played;
  for (const PlayLevel& level : levels) played.push_back(level.id());
  EXPECT_EQ(played, flow);

  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].id());
    std::string error = playLevelFromMap(driver, i);
    ASSERT_EQ(error, "") << PlayDriver::heroLine();
    if (Game::instance()->gameManager->isFinalLevel()) {
      // The last level shows the ending, whose end opens the map and saves.
      ASSERT_EQ(i + 1, levels.size());
      ASSERT_TRUE(driver.settleOn({"StoryScreen"}));
      EXPECT_GE(log.indexOf("[QUARVL]: Adding screen : StoryScreen"), 0);
      for (int f = 0; f < 60 * 60 && PlayDriver::top() != "MapScreen"; ++f) ASSERT_TRUE(driver.frame());
      ASSERT_TRUE(driver.settleOn({"MapScreen"}, 120));
      EXPECT_NE(gameFile().find("final_level/level/" + levels[i].id()), std::string::npos);
    } else {
      ASSERT_EQ(PlayDriver::top(), "LevelCompleteScreen");
      ASSERT_EQ(continueToMap(driver), "");
    }
    // Saved on the map, with the level's own achievement among the records.
    std::string file = gameFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.back(), 0);
    std::string record = levels[i].id() + "/level/" + levels[i].id();
    EXPECT_NE(file.find(record), std::string::npos) << record;
  }
}
