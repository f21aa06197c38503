/*
 * Takes a GameManager through level completions, treasure finds, score changes and unlocks by
 * name, and checks both sides of the result. One side is the manager's own list, where conditions
 * are satisfied and achievements achieved; the other is the bundle's host, which records the
 * achievement ids, leaderboard times and coin totals sent to it. Marks last once they are set, so
 * table rows start from a new bundle and manager.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Core/GameManager.h"
#include "support/ProgressBundle.h"

namespace {

// Gives the first match as a pointer into the manager's own list, or null. unlockAchievement can
// add to that list, so look the name up again after a call instead of keeping the pointer.
const Achievement* find(const GameManager& gm, const std::string& name) {
  for (const Achievement& achievement : gm.achievements) {
    if (achievement.name == name) return &achievement;
  }
  return nullptr;
}

// Reads the first condition alone, apart from whether the whole achievement is achieved. The name
// must have a condition: an entry added by unlockAchievement has none, so ask isAchieved about it.
// An unknown name gives false.
bool satisfied(const GameManager& gm, const std::string& name) {
  const Achievement* a = find(gm, name);
  return a && a->conditions[0].satisfied;
}

}  // namespace

TEST(Achievements, LevelCompletionTestsTheConstraintsOfEachLevelCondition) {
  // speedy: time <= 120 and lives >= 2; hoarder: level score >= 50.
  struct Case {
    LevelStats stats;
    bool speedy;
    bool hoarder;
  } cases[] = {
      {{119.9f, 3, 60}, true, true},
      {{120.1f, 3, 60}, false, true},
      {{120.0f, 2, 49}, true, false},
      {{10.0f, 1, 50}, false, true},
  };
  // The third row lies exactly on both limits of speedy, 120.0 and 2 lives, and passes, so both
  // are inclusive; its score of 49 misses hoarder by one.
  for (const Case& c : cases) {
    ProgressBundle bundle;
    auto gm = bundle.make();
    gm->levelCompleted(c.stats);
    std::string row = std::to_string(c.stats.time) + "/" + std::to_string(c.stats.lives) + "/" +
                      std::to_string(c.stats.score);
    EXPECT_EQ(satisfied(*gm, "speedy"), c.speedy) << row;
    EXPECT_EQ(find(*gm, "speedy")->achieved, c.speedy) << row;
    EXPECT_EQ(satisfied(*gm, "hoarder"), c.hoarder) << row;
    EXPECT_TRUE(find(*gm, "intro.l1")->achieved) << row;  // the plain level achievement always
    // The whole list is compared, so neither intro.l1 nor the hoarder condition may lead to a
    // report, even in rows where they are met.
    std::vector<std::string> reported;
    if (c.speedy) reported.push_back("gc_speedy");
    EXPECT_EQ(bundle.host.submitted, reported) << row;
    // The level time, truncated, goes to the level's (last) leaderboard.
    ASSERT_EQ(bundle.host.scores.size(), 1u) << row;
    // A time of 119.9 is sent as 119, not rounded to 120.
    EXPECT_EQ(bundle.host.scores[0], std::make_pair(static_cast<int>(c.stats.time), std::string("lb_l1")));
  }
}

TEST(Achievements, LevelWithoutLeaderboardReportsNoTimeAndUnknownLevelsOnlyReport) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  gm->setCurrentLevel("intro", "l2");
  gm->levelCompleted(LevelStats{33.0f, 3, 0});
  EXPECT_TRUE(bundle.host.scores.empty());
  // A second completion marks nothing new and reports no achievement again.
  gm->setCurrentLevel("intro", "l1");
  gm->levelCompleted(LevelStats{99.0f, 3, 100});
  gm->levelCompleted(LevelStats{99.0f, 3, 100});
  EXPECT_EQ(bundle.host.submitted, std::vector<std::string>{"gc_speedy"});
  // The time is sent again at the second completion, unlike the achievement.
  EXPECT_EQ(bundle.host.scores.size(), 2u);
}

TEST(Achievements, TreasureFindTestsTimeAndLivesButNotTheLevelScore) {
  // finder: treasure "gem" with time <= 60, lives >= 2 and levelScore 999 (not tested).
  struct Case {
    LevelStats stats;
    bool finder;
  } cases[] = {
      {{59.5f, 2, 0}, true},
      {{60.5f, 5, 1000}, false},
      {{10.0f, 1, 1000}, false},
  };
  // The first row passes with a score of 0 against 999, and the second fails by half a second
  // despite a score of 1000.
  for (const Case& c : cases) {
    ProgressBundle bundle;
    auto gm = bundle.make();
    gm->treasureFound("gem", c.stats);
    EXPECT_TRUE(gm->isAchieved("gem"));  // the treasure's own achievement has no constraints
    EXPECT_EQ(gm->isAchieved("finder"), c.finder) << c.stats.time << "/" << c.stats.lives;
    // The gem's own achievement is marked too but has no Game Center id, so it must not appear
    // here.
    EXPECT_EQ(bundle.host.submitted,
              c.finder ? std::vector<std::string>{"gc_finder"} : std::vector<std::string>{});
  }
  ProgressBundle bundle;
  auto gm = bundle.make();
  gm->treasureFound("nothing", LevelStats{});
  gm->treasureFound("old coin", LevelStats{});  // the name keeps its trailing space
  for (const Achievement& a : gm->achievements) EXPECT_FALSE(a.achieved) << a.name;
  gm->treasureFound("old coin ", LevelStats{});
  EXPECT_TRUE(gm->isAchieved("old coin "));
}

TEST(Achievements, TreasureListGivesOneAchievementPerNonEmptyLineHeaderIncluded) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  std::vector<std::string> treasures;
  for (const Achievement& a : gm->achievements) {
    // A treasure's own entry has one condition, whose target is the entry's name. This leaves out
    // finder, which targets gem under another name.
    if (a.conditions.size() == 1 && a.conditions[0].kind == ConditionKind::Treasure &&
        a.conditions[0].target == a.name) {
      treasures.push_back(a.name);
      EXPECT_TRUE(a.gameCenterId.empty());
    }
  }
  // The CRLF line's carriage return and leading spaces are trimmed, the space
  // before its comma is not.
  EXPECT_EQ(treasures, (std::vector<std::string>{"ui/treasures.mnu", "gem", "old coin "}));
}

TEST(Achievements, UnlockByNameMarksWithoutPropagatingToAchievementConditions) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  // intro.l2 has a condition of its own; "gate" needs it by achievement condition.
  EXPECT_TRUE(gm->unlockAchievement("intro.l2"));
  EXPECT_TRUE(gm->isAchieved("intro.l2"));
  EXPECT_FALSE(find(*gm, "intro.l2")->conditions[0].satisfied);
  EXPECT_FALSE(satisfied(*gm, "gate"));
  EXPECT_FALSE(gm->isAchieved("gate"));
  // The result is true only for a new mark, so repeating the unlock gives false.
  EXPECT_FALSE(gm->unlockAchievement("intro.l2"));

  // No achievement has this name yet, so the unlock appends one, already achieved and without
  // conditions.
  size_t count = gm->achievements.size();
  EXPECT_TRUE(gm->unlockAchievement("unlock_pro"));
  ASSERT_EQ(gm->achievements.size(), count + 1);
  EXPECT_EQ(gm->achievements.back().name, "unlock_pro");
  EXPECT_TRUE(gm->achievements.back().conditions.empty());
  EXPECT_TRUE(gm->isAchieved("unlock_pro"));
  // Requirements see both at once: the pro level opens.
  EXPECT_EQ(gm->findLevel("city", "pro")->state, Level::Unlocked);
  EXPECT_FALSE(gm->unlockAchievement("unlock_pro"));
  // The propagation of an unlock reports nothing, though "free" became achieved.
  EXPECT_TRUE(gm->isAchieved("free"));
  EXPECT_TRUE(bundle.host.submitted.empty());
}

TEST(Achievements, GameScoreConditionsFollowTheTotalAndNeverUnmark) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  gm->addScore(99);
  EXPECT_FALSE(gm->isAchieved("later"));
  gm->addScore(151);  // 250 crosses 100 and 200 at once
  EXPECT_TRUE(gm->isAchieved("later"));
  EXPECT_TRUE(gm->isAchieved("rich"));
  EXPECT_EQ(bundle.host.submitted, (std::vector<std::string>{"gc_chain", "gc_rich"}));
  gm->addScore(-300);
  EXPECT_EQ(gm->getScore(), -50);
  EXPECT_TRUE(satisfied(*gm, "rich"));
  // The host gets the new total after a change, not the amount added: 99, then 99 + 151, then 250
  // - 300.
  EXPECT_EQ(bundle.host.coins, (std::vector<int>{99, 250, -50}));

  // From -50 the first call still fits, at 2147483597, and the second is held at the maximum. On
  // the way down the first call gives -1, and the second is held at the minimum.
  gm->addScore(INT32_MAX);
  gm->addScore(INT32_MAX);
  EXPECT_EQ(gm->getScore(), INT32_MAX);
  gm->addScore(INT32_MIN);
  gm->addScore(INT32_MIN);
  EXPECT_EQ(gm->getScore(), INT32_MIN);
}

TEST(Achievements, ToursNeverGoBelowZero) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  EXPECT_EQ(gm->getTours(), 1);
  gm->addTours(-5);
  EXPECT_EQ(gm->getTours(), 0);
  // The stored value was 0 and not 1 - 5 = -4, or this would give -2.
  gm->addTours(2);
  EXPECT_EQ(gm->getTours(), 2);
}
