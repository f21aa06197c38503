// The demo content's game flow can be played through from the first level to
// the last, and every achievement of it can be earned.
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/GameManager.h"
#include "Shell/ResourcePaths.h"
#include "support/ProgressBundle.h"

namespace {

// Plays the demo content through a GameManager and records what it submits. The bundle path is
// shared through ResourcePaths::instance(), so it is borrowed for one test and handed back
// afterwards.
class DemoProgress : public testing::Test {
 protected:
  void SetUp() override {
    // The old path is saved before it is replaced, and the new one is set before the GameManager
    // is built, because its constructor already loads the three files by their names within the
    // bundle.
    previous = ResourcePaths::instance()->getBundlePath();
    ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
    gm = std::make_unique<GameManager>("gameFlow.xml", "ui/treasures.dat", "achievementDefs.xml",
                                       &host);
  }
  void TearDown() override { ResourcePaths::instance()->setBundlePath(previous); }

  // Names the levels in state Unlocked as "stage.level", joined by spaces in flow order. Locked
  // and completed levels are both left out, so an empty text means that no level is waiting to be
  // played.
  std::string open() const {
    std::string text;
    for (const Stage& stage : gm->stages) {
      for (const Level& level : stage.levels) {
        if (level.state == Level::Unlocked) text += (text.empty() ? "" : " ") + stage.name + "." + level.name;
      }
    }
    return text;
  }
  void play(const char* stage, const char* level, LevelStats stats) {
    // levelCompleted takes no name and works on the current level, so the level must be chosen
    // first.
    gm->setCurrentLevel(stage, level);
    gm->levelCompleted(stats);
  }

  // Declared before gm, which is given its address: members are destroyed in reverse order, so the
  // manager goes before its host.
  RecordingHost host;
  std::unique_ptr<GameManager> gm;
  std::string previous;
};

}  // namespace

TEST_F(DemoProgress, TheFlowOpensLevelByLevelUpToTheFinalOne) {
  EXPECT_EQ(open(), "tutorial.first");
  EXPECT_EQ(gm->findStage("street")->state, Stage::Locked);
  gm->unlockAchievement("unlock_pro");  // granted at every start

  play("tutorial", "first", {80.0f, 3, 10});
  EXPECT_EQ(open(), "street.market");
  EXPECT_EQ(gm->findStage("tutorial")->state, Stage::Completed);
  EXPECT_EQ(gm->findStage("street")->state, Stage::Open);
  play("street", "market", {200.0f, 1, 60});
  EXPECT_EQ(open(), "street.well");
  EXPECT_FALSE(gm->canSkipLevel());  // the well level is never skipped
  play("street", "well", {200.0f, 1, 0});
  EXPECT_EQ(open(), "street.bridge");
  EXPECT_TRUE(gm->canSkipLevel());
  EXPECT_TRUE(gm->skipLevel());
  EXPECT_EQ(open(), "street.tower");
  EXPECT_EQ(gm->getFurthestLevelTitle(), "The Bell Tower");
  EXPECT_FALSE(gm->canSkipLevel());  // the final level
  gm->setCurrentLevel("street", "tower");
  EXPECT_TRUE(gm->isFinalLevel());
  play("street", "tower", {300.0f, 3, 0});
  EXPECT_EQ(open(), "");
  EXPECT_EQ(gm->findStage("street")->state, Stage::Completed);

  gm->treasureFound("silver_mask", {45.0f, 2, 0});
  gm->treasureFound("golden_key", {45.0f, 2, 0});
  gm->treasureFound("sun_medallion", {45.0f, 2, 0});
  gm->addScore(2000);
  for (const Achievement& a : gm->achievements) {
    if (a.name == "ui/treasures.mnu") continue;  // the gallery's header line
    EXPECT_TRUE(a.achieved) << a.name;
  }
  std::vector<std::string> expected = {"tutorial_swift", "market_coins", "street_l2_complete",
                                       "street_master", "swift_finder", "rich", "collector",
                                       "wealthy"};
  // Both lists are sorted because the order of submission is not checked, only that the same names
  // arrive equally often.
  std::sort(host.submitted.begin(), host.submitted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(host.submitted, expected);
  EXPECT_EQ(host.scores.size(), 3u);  // the levels with a leaderboard
}
