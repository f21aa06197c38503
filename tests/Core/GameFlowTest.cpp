/*
 * Checks how progress spreads through a GameManager. Completing a level satisfies the conditions
 * that target it, an achievement whose conditions are all satisfied is achieved and may satisfy
 * others, and the unlock pass then opens the levels whose requirements are met. Each test builds
 * its own manager from a ProgressBundle, which is declared first and so outlives it. A level has
 * to be made current before it is completed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Core/GameManager.h"
#include "Shell/ScreenManager.h"
#include "support/ProgressBundle.h"
#include "support/RecordingScreen.h"

namespace {

// "intro=3[1 0] city=0[0 0 0]": each stage's state and its levels' states.
std::string statesOf(const GameManager& gm) {
  // Prints the raw enum numbers, so the expected texts depend on their values: a level is 0
  // locked, 1 open or 2 completed, while a stage is 0 locked, 3 open or 2 completed.
  std::string text;
  for (const Stage& stage : gm.stages) {
    if (!text.empty()) text += " ";
    text += stage.name + "=" + std::to_string(stage.state) + "[";
    for (size_t i = 0; i < stage.levels.size(); ++i) {
      text += (i ? " " : "") + std::to_string(stage.levels[i].state);
    }
    text += "]";
  }
  return text;
}

// Returns a reference into the list, so that a test can set a condition in place. Adding or
// erasing achievements can invalidate it, so look the name up again afterwards.
Achievement& named(GameManager& gm, const std::string& name) {
  for (Achievement& achievement : gm.achievements) {
    if (achievement.name == name) return achievement;
  }
  // Marks the test as failed without ending it, so a valid object must still be returned; the
  // static one outlives the call.
  ADD_FAILURE() << "no achievement " << name;
  static Achievement none;
  return none;
}

void complete(GameManager& gm, const std::string& stage, const std::string& level) {
  // Leaves this level current after it is completed, which the skip cases rely on. The time of 500
  // misses the limit of 120 that "speedy" sets, so completing intro.l1 this way does not earn that
  // challenge.
  gm.setCurrentLevel(stage, level);
  gm.levelCompleted(LevelStats{500.0f, 0, 0});
}

}  // namespace

TEST(GameFlow, ReadsStagesLevelsAndTheAchievementListInOrder) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  ASSERT_EQ(gm->stages.size(), 2u);
  const Level& l1 = gm->stages[0].levels[0];
  EXPECT_EQ(gm->stages[0].title, "Intro");
  EXPECT_EQ(l1.filename, "levels/intro_l1.tmx");
  EXPECT_EQ(l1.requirements, std::vector<std::string>{""});
  EXPECT_EQ(l1.leaderboardId, "lb_l1");  // the last leaderboard counts
  EXPECT_EQ(l1.dlcId, "pack");
  EXPECT_EQ(gm->stages[1].levels[1].requirements,
            (std::vector<std::string>{"intro.l2", "unlock_pro"}));

  std::vector<std::string> names;
  // The order is part of the check: a level's challenges stand before its own "stage.level" entry,
  // and the treasure entries follow the flow's. The trailing space of "old coin " shows that names
  // are not trimmed.
  for (const Achievement& a : gm->achievements) names.push_back(a.name);
  std::vector<std::string> expected = {
      "speedy", "hoarder", "intro.l1", "intro.l2", "city.gate", "city.pro", "city.ghost",
      "ui/treasures.mnu", "gem", "old coin ",
      "gate", "chain", "later", "rich", "free", "finder", "final_level", "street_l2_complete"};
  EXPECT_EQ(names, expected);

  // A level's challenge waits for the level and carries its conditions as constraints.
  const Achievement& speedy = named(*gm, "speedy");
  EXPECT_EQ(speedy.gameCenterId, "gc_speedy");
  ASSERT_EQ(speedy.conditions.size(), 1u);
  EXPECT_EQ(speedy.conditions[0].kind, ConditionKind::Level);
  EXPECT_EQ(speedy.conditions[0].target, "intro.l1");
  ASSERT_EQ(speedy.conditions[0].constraints.size(), 2u);
  EXPECT_EQ(speedy.conditions[0].constraints[0].kind, ConditionKind::Time);
  EXPECT_EQ(speedy.conditions[0].constraints[0].value, 120);
  const Achievement& finder = named(*gm, "finder");
  EXPECT_EQ(finder.conditions[0].kind, ConditionKind::Treasure);
  EXPECT_EQ(finder.conditions[0].constraints.size(), 3u);
  EXPECT_EQ(named(*gm, "later").conditions[0].value, 100);
  // Nothing is achieved at construction, not even an achievement without conditions.
  for (const Achievement& a : gm->achievements) EXPECT_FALSE(a.achieved) << a.name;
}

TEST(GameFlow, ConditionGrammarReadsKindWordsAndNestsOnlyUnderLevelAndTreasure) {
  ProgressBundle bundle;
  // Only the definitions are replaced, so the flow and the treasures still load and "a" joins
  // their entries in the list.
  bundle.write("achievementDefs.xml", R"(<achievements>
    <achievement name="a">
      <condition target="gameScore" value="12abc"><condition target="time" value="5"/></condition>
      <condition target="bogus" value="x.y"><condition target="lives" value="2"/></condition>
      <condition target="achievement" value="b"><condition target="lives" value="2"/></condition>
      <condition target="time" value="120.5"/>
    </achievement></achievements>)");
  auto gm = bundle.make();
  const auto& c = named(*gm, "a").conditions;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].kind, ConditionKind::GameScore);
  // Reading a number stops at the first character that does not fit: "12abc" gives 12, and "120.5"
  // below gives 120.
  EXPECT_EQ(c[0].value, 12);
  // The nested condition is dropped without an error, because a score condition takes no
  // constraints.
  EXPECT_TRUE(c[0].constraints.empty());
  EXPECT_EQ(c[1].kind, ConditionKind::Level);  // an unknown word stays a level condition
  EXPECT_EQ(c[1].target, "x.y");
  EXPECT_EQ(c[1].constraints.size(), 1u);
  EXPECT_TRUE(c[2].constraints.empty());
  EXPECT_EQ(c[3].value, 120);
}

TEST(GameFlow, UnlockPassFollowsTheAchievements) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  struct Step {
    const char* what;
    // The steps share one manager and build on each other, so they cannot be reordered or run
    // alone. The lambdas capture gm by reference.
    std::function<void()> act;
    const char* states;
  } steps[] = {
      {"start: only the level with an empty requirement is open", [] {},
       "intro=3[1 0] city=0[0 0 0]"},
      {"intro.l1 completed opens intro.l2", [&] { complete(*gm, "intro", "l1"); },
       "intro=3[2 1] city=0[0 0 0]"},
      {"a satisfied condition of a locked level leaves it locked",
       [&] {
         // Set by hand, which triggers nothing by itself, hence the direct call of updateUnlocks.
         // The level's own requirement is still unmet, so it stays locked.
         named(*gm, "city.ghost").conditions[0].satisfied = true;
         gm->updateUnlocks();
       },
       "intro=3[2 1] city=0[0 0 0]"},
      // intro.l2 achieved satisfies "gate", whose bare name opens the level "gate";
      // "pro" still waits for unlock_pro, "ghost" for an achievement that does not exist.
      {"intro.l2 completed completes the stage and opens city", [&] { complete(*gm, "intro", "l2"); },
       "intro=2[2 2] city=3[1 0 0]"},
      {"unlock_pro opens the level needing both", [&] { gm->unlockAchievement("unlock_pro"); },
       "intro=2[2 2] city=3[1 1 0]"},
      {"completing a locked level's condition changes nothing",
       [&] { complete(*gm, "city", "ghost"); }, "intro=2[2 2] city=3[1 1 0]"},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(statesOf(*gm), step.states) << step.what;
  }
  EXPECT_TRUE(named(*gm, "gate").achieved);
  EXPECT_FALSE(gm->findLevel("city", "nowhere"));
  EXPECT_FALSE(gm->findStage("nowhere"));
  EXPECT_EQ(gm->findStage("city")->title, "City");
}

TEST(GameFlow, PropagationRevisitsEarlierDependantsAndReportsOnlyGameCenterNames) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  // "chain" stands before "later" and needs it.
  gm->addScore(100);
  // The score of 100 satisfies "later", which in turn satisfies "chain". As "chain" comes earlier
  // in the list, a single forward pass would have gone by it already.
  EXPECT_TRUE(named(*gm, "later").achieved);
  EXPECT_TRUE(named(*gm, "chain").achieved);
  EXPECT_TRUE(named(*gm, "chain").conditions[0].satisfied);
  EXPECT_TRUE(named(*gm, "free").achieved);  // no conditions: achieved at the first propagation
  EXPECT_FALSE(named(*gm, "rich").achieved);
  // "later" and "free" are achieved by the same call but are not submitted.
  EXPECT_EQ(bundle.host.submitted, std::vector<std::string>{"gc_chain"});

  // Report 0 marks without reporting.
  named(*gm, "rich").conditions[0].satisfied = true;
  gm->updateAchievements(0);
  EXPECT_TRUE(named(*gm, "rich").achieved);
  EXPECT_EQ(bundle.host.submitted, std::vector<std::string>{"gc_chain"});
}

TEST(GameFlow, PositionsAndLevelQueries) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  EXPECT_EQ(gm->getCurrentStageName(), "intro");
  EXPECT_EQ(gm->getCurrentLevelName(), "l1");
  EXPECT_EQ(gm->getFurthestLevelTitle(), "One");
  gm->setCurrentLevel("city", "pro");
  EXPECT_EQ(gm->getCurrentStage(), 1);
  EXPECT_EQ(gm->getCurrentLevel(), 1);
  EXPECT_EQ(gm->getCurrentLevelTitle(), "Pro");
  EXPECT_EQ(gm->getCurrentLevelFile(), "levels/city_pro.tmx");
  // Being final does not depend on position: "ghost" still follows "pro" in the stage. The skip
  // cases below name the "final_level" achievement as what targets this level.
  EXPECT_TRUE(gm->isFinalLevel());
  EXPECT_FALSE(gm->isCurrentLevelCompleted());
  gm->setCurrentLevel("intro", "l1");
  EXPECT_FALSE(gm->isFinalLevel());
  gm->levelCompleted(LevelStats{500.0f, 0, 0});
  EXPECT_TRUE(gm->isCurrentLevelCompleted());
}

TEST(GameFlowDeathTest, SettingALevelOutsideTheFlowStops) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  // The stop happens in a child process, so gm in this process keeps its current level.
  EXPECT_DEATH(gm->setCurrentLevel("intro", "l9"), "Assertion failed: \\(false\\)");
}

TEST(GameFlow, SkipRules) {
  struct Case {
    const char* what;
    std::function<void(GameManager&)> setup;
    bool canSkip;
  } cases[] = {
      {"the first level of the first stage", [](GameManager&) {}, false},
      {"the furthest level", [](GameManager& gm) { complete(gm, "intro", "l1"); }, true},
      {"an older level being played",
       [](GameManager& gm) {
         complete(gm, "intro", "l1");
         // The current level is still intro.l1 while the furthest open one is intro.l2. With a
         // LevelScreen present the two must match, so the skip is refused; without that screen the
         // same progress allows it.
         ScreenManager::instance()->addScreen(new RecordingScreen("LevelScreen"));
       },
       false},
      {"the furthest level being played",
       [](GameManager& gm) {
         complete(gm, "intro", "l1");
         gm.setCurrentLevel("intro", "l2");
         ScreenManager::instance()->addScreen(new RecordingScreen("LevelScreen"));
       },
       true},
      {"street_l2_complete targets it",
       [](GameManager& gm) {
         complete(gm, "intro", "l1");
         complete(gm, "intro", "l2");
       },
       false},
      {"final_level targets it",
       [](GameManager& gm) {
         complete(gm, "intro", "l1");
         complete(gm, "intro", "l2");
         // Opens city.pro while city.gate is still open, so the furthest level is the last open
         // one in the flow, not the first.
         gm.unlockAchievement("unlock_pro");
       },
       false},
      {"an unlock_pro achievement targets it and is not achieved",
       [](GameManager& gm) {
         complete(gm, "intro", "l1");
         Achievement pro;
         pro.name = "unlock_pro";
         // Targets intro.l2, which is the furthest level after intro.l1 is completed and could
         // otherwise be skipped.
         pro.conditions.push_back(AchievementCondition{ConditionKind::Level, "intro.l2", 0, false, {}});
         gm.achievements.push_back(pro);
       },
       false},
  };
  for (const Case& c : cases) {
    ProgressBundle bundle;
    auto gm = bundle.make();
    c.setup(*gm);
    EXPECT_EQ(gm->canSkipLevel(), c.canSkip) << c.what;
    // The ScreenManager is shared by all cases, so a LevelScreen left behind would change the next
    // result. A failed EXPECT does not return, so this line is still reached.
    ScreenManager::instance()->removeAll();
  }
}

TEST(GameFlow, SkipCompletesTheLevelsOwnAchievementNotItsChallenges) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  // canSkipLevel refuses the first level, but skipLevel itself does not ask.
  EXPECT_FALSE(gm->canSkipLevel());
  EXPECT_EQ(gm->getFurthestLevelTitle(), "One");
  EXPECT_TRUE(gm->skipLevel());
  EXPECT_TRUE(named(*gm, "intro.l1").achieved);
  EXPECT_FALSE(named(*gm, "speedy").achieved);
  EXPECT_FALSE(named(*gm, "hoarder").achieved);
  EXPECT_TRUE(bundle.host.submitted.empty());
  EXPECT_EQ(statesOf(*gm), "intro=3[2 1] city=0[0 0 0]");
  EXPECT_EQ(gm->getFurthestLevelTitle(), "Two");

  // The skipped level can still be played for its challenges.
  gm->setCurrentLevel("intro", "l1");
  // A time of 10 is within the limit of 120, so replaying the skipped level now earns "speedy".
  gm->levelCompleted(LevelStats{10.0f, 3, 60});
  EXPECT_TRUE(named(*gm, "speedy").achieved);
  EXPECT_EQ(bundle.host.submitted, std::vector<std::string>{"gc_speedy"});
}

TEST(GameFlow, SkipOfALevelWithoutOwnAchievementTakesTheFirstCondition) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  complete(*gm, "intro", "l1");
  // Index 3 relies on the list order checked in the first test: speedy, hoarder, intro.l1,
  // intro.l2.
  gm->achievements.erase(gm->achievements.begin() + 3);  // "intro.l2"
  Achievement other;
  other.name = "other";
  other.conditions.push_back(AchievementCondition{ConditionKind::Level, "intro.l2", 0, false, {}});
  gm->achievements.push_back(other);
  EXPECT_TRUE(gm->skipLevel());
  // Without an entry named "intro.l2", the skip falls back on an achievement that has a condition
  // on that level, whatever its own name.
  EXPECT_TRUE(named(*gm, "other").achieved);
  // With no level open the furthest position is the first level, whose own
  // achievement is done: its challenges are not handed out instead.
  EXPECT_FALSE(gm->skipLevel());
  EXPECT_FALSE(named(*gm, "speedy").achieved);
}
