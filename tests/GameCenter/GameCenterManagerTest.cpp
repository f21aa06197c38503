/*
 * Drives the Game Center manager through sign-in, achievements and scores, and checks where the
 * results show: in the calls a recording delegate receives, in the local kit, and in the bytes of
 * gamecenter.dat in a temporary folder. Results arrive before the call returns, so the tests read
 * them straight afterwards without waiting. The manager and the kit are shared instances that
 * outlive a test, so the fixture resets them before and after. The fixture leaves the player
 * signed out; a test that needs a player signs in itself.
 */
#include <gtest/gtest.h>

#include "GameCenter/GameCenterManager.h"
#include "GameCenter/LocalGameKit.h"
#include "Misc/DataFile.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SystemVersion.h"
#include "support/LogCapture.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

namespace {

// One achievementSubmitted call, copied into plain values so it can be checked after the
// callback's pointers are gone. A null achievement becomes hasAchievement false, an empty
// identifier and 0 percent.
struct Submission {
  bool hasAchievement;
  std::string identifier;
  double percent;
  bool failed;
};

// Keeps results in the order they arrive. In auths and scores, true means the call came with an
// error, so {false} reads as one success.
class RecordingDelegate : public GameCenterManagerDelegate {
 public:
  void processGameCenterAuth(const GameCenterError* error) override {
    auths.push_back(error != nullptr);
  }
  void scoreReported(const GameCenterError* error) override { scores.push_back(error != nullptr); }
  void achievementSubmitted(const GameCenterAchievement* achievement,
                            const GameCenterError* error) override {
    submissions.push_back(
        Submission{achievement != nullptr, achievement ? achievement->identifier : "",
                   achievement ? achievement->percentComplete : 0.0, error != nullptr});
  }
  void reloadScoresComplete(const GameCenterLeaderboard* leaderboard,
                            const GameCenterError* error) override {
    // Replaced rather than appended: a null leaderboard leaves the list empty, and a second reload
    // does not add to the first.
    reloaded = leaderboard ? leaderboard->scores : std::vector<GameCenterScore>();
  }
  void mappedPlayerIDToPlayer(const GameCenterPlayer* player, const GameCenterError*) override {
    // An unknown player is kept as an empty alias, so the entries still line up with the calls
    // made.
    mapped.push_back(player ? player->alias : "");
  }

  std::vector<bool> auths;
  std::vector<bool> scores;
  std::vector<Submission> submissions;
  std::vector<GameCenterScore> reloaded;
  std::vector<std::string> mapped;
};

class GameCenterManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The path comes first, so whatever the following calls do to the record happens in this
    // test's own folder.
    ResourcePaths::instance()->setDocumentsPath(documents.path());
    manager->reset();
    kit->signOut();
    kit->setPresent(true);
    manager->setDelegate(&delegate);
  }
  void TearDown() override {
    manager->reset();
    kit->signOut();
  }
  // The result of the read is ignored: when no record has been written the string stays empty,
  // which is how a test sees that nothing was saved.
  std::string store() const {
    std::string bytes;
    DataFile::read(documents.file("gamecenter.dat"), bytes, 100000);
    return bytes;
  }

  // Declared first and so destroyed last: the folder is still there while the other members are
  // torn down.
  TempDir documents;
  ScriptedPlatform platform;
  RecordingDelegate delegate;
  GameCenterManager* manager = GameCenterManager::sharedGameCenterManager();
  LocalGameKit* kit = LocalGameKit::instance();
};

}  // namespace

TEST_F(GameCenterManagerTest, AvailabilityFollowsTheSystemVersionNumerically) {
  // The limit lies above 4.2.1 and no higher than 4.3. Compared as text, "10.0" and "4.10" would
  // both sort before "4.3"; compared part by part as numbers, 10 is above 4 and above 3, so both
  // are available.
  struct Case {
    const char* version;
    bool available;
  } cases[] = {{"4.2.1", false}, {"4.3", true},  {"4.3.1", true},
               {"10.0", true},   {"4.10", true}, {"3.9", false}};
  for (const Case& c : cases) {
    platform.version = c.version;
    EXPECT_EQ(GameCenterManager::isGameCenterAvailable(), c.available) << c.version;
  }
  // The version passes here, so the missing kit alone must turn the answer to false.
  platform.version = "7.0";
  kit->setPresent(false);
  EXPECT_FALSE(GameCenterManager::isGameCenterAvailable());
  EXPECT_LT(SystemVersion::compare("6", "6.0"), 0);  // a prefix is lower
  // Leading zeros vanish because each part is read as a number: 06 is 6 and 00 is 0.
  EXPECT_EQ(SystemVersion::compare("06.00", "6.0"), 0);
}

TEST_F(GameCenterManagerTest, AnAchievementIsReportedOncePerRunWithItsBanner) {
  manager->authenticateLocalUser();
  manager->authenticateLocalUser();  // already signed in: nothing more
  EXPECT_EQ(delegate.auths, std::vector<bool>{false});

  // Capturing starts after the sign-in, so the exact comparison below sees only what the two
  // submissions log.
  LogCapture log;
  manager->submitAchievement("com.quarvl.achievement.stage1", 100.0);
  manager->submitAchievement("com.quarvl.achievement.stage1", 100.0);
  // The second submission finds the achievement already at 100 and ends without any callback, not
  // even an error.
  ASSERT_EQ(delegate.submissions.size(), 1u);
  EXPECT_EQ(delegate.submissions[0].identifier, "com.quarvl.achievement.stage1");
  EXPECT_DOUBLE_EQ(delegate.submissions[0].percent, 100.0);
  EXPECT_FALSE(delegate.submissions[0].failed);
  EXPECT_EQ(log.lines, std::vector<std::string>{
                           "Game Center: achievement completed: com.quarvl.achievement.stage1"});
  EXPECT_NE(store().find("achievement com.quarvl.achievement.stage1 100\n"), std::string::npos);

  // Progress is reported only when it rises.
  manager->submitAchievement("partial", 40.0);
  // 30 is below the 40 already reported, so it makes no callback. With stage1, 40 and 60 the count
  // comes to three, and index 2 is the 60.
  manager->submitAchievement("partial", 30.0);
  manager->submitAchievement("partial", 60.0);
  ASSERT_EQ(delegate.submissions.size(), 3u);
  EXPECT_DOUBLE_EQ(delegate.submissions[2].percent, 60.0);
}

TEST_F(GameCenterManagerTest, AFailedLoadReportsNothingAndTheNextSubmissionLoadsAgain) {
  // Not signed in: the player's achievements cannot be loaded.
  manager->submitAchievement("a", 100.0);
  ASSERT_EQ(delegate.submissions.size(), 1u);
  EXPECT_FALSE(delegate.submissions[0].hasAchievement);
  EXPECT_TRUE(delegate.submissions[0].failed);
  // The cache stays null, not an empty map. Null means "not loaded yet", which is what lets the
  // next submission load again after the sign-in.
  EXPECT_EQ(manager->getEarnedAchievementCache(), nullptr);
  EXPECT_EQ(store(), "");

  manager->authenticateLocalUser();
  manager->submitAchievement("a", 100.0);
  ASSERT_EQ(delegate.submissions.size(), 2u);
  EXPECT_TRUE(delegate.submissions[1].hasAchievement);
  EXPECT_FALSE(delegate.submissions[1].failed);
}

TEST_F(GameCenterManagerTest, AnAchievementCompleteOnTheServiceIsNeverReportedAgain) {
  // Written before the sign-in, so it stands for progress from an earlier run. "done" is already
  // at 100 and is swallowed silently; "half" rises from 50 to 100 and is reported.
  documents.write("gamecenter.dat", "achievement done 100\nachievement half 50\n");
  manager->authenticateLocalUser();
  manager->submitAchievement("done", 100.0);
  EXPECT_TRUE(delegate.submissions.empty());
  manager->submitAchievement("half", 100.0);
  ASSERT_EQ(delegate.submissions.size(), 1u);
  EXPECT_EQ(delegate.submissions[0].identifier, "half");
}

TEST_F(GameCenterManagerTest, AReportThatCannotBeSavedIsTriedAgainLater) {
  manager->authenticateLocalUser();
  // An ordinary file takes the place of the folder, so no file can be created beneath it and the
  // save fails whatever rights the test runs with.
  documents.write("blocked", "a file where the data folder should be");
  ResourcePaths::instance()->setDocumentsPath(documents.file("blocked"));
  manager->submitAchievement("a", 100.0);
  ASSERT_EQ(delegate.submissions.size(), 1u);
  EXPECT_TRUE(delegate.submissions[0].failed);
  // The failure put the cache back, so the achievement is not taken as reported.
  EXPECT_EQ(manager->getEarnedAchievementCache()->count("a"), 0u);

  // The same achievement and percentage go through once the folder is back, which they could not
  // if the failed attempt still counted as progress.
  ResourcePaths::instance()->setDocumentsPath(documents.path());
  manager->submitAchievement("a", 100.0);
  ASSERT_EQ(delegate.submissions.size(), 2u);
  EXPECT_FALSE(delegate.submissions[1].failed);
  EXPECT_NE(store().find("achievement a 100\n"), std::string::npos);
}

TEST_F(GameCenterManagerTest, ScoresKeepTheBestPerLeaderboard) {
  manager->reportScore(50, "board");
  EXPECT_EQ(delegate.scores, std::vector<bool>{true});  // not signed in
  manager->authenticateLocalUser();
  manager->reportScore(50, "board");
  // A score below the best is still accepted without an error; the board simply keeps 50.
  manager->reportScore(20, "board");
  // Too large for 32 bits, so it would come back changed if any step on the way narrowed it.
  manager->reportScore(5000000000LL, "other");
  // An empty leaderboard name is refused even when signed in; it gives the last true in the list.
  manager->reportScore(70, "");
  EXPECT_EQ(delegate.scores, (std::vector<bool>{true, false, false, false, true}));
  std::map<std::string, long long> expected = {{"board", 50}, {"other", 5000000000LL}};
  EXPECT_EQ(kit->bestScores(), expected);

  manager->reloadHighScoresForCategory("board");
  ASSERT_EQ(delegate.reloaded.size(), 1u);
  EXPECT_EQ(delegate.reloaded[0].value, 50);
  EXPECT_EQ(delegate.reloaded[0].rank, 1);
  manager->mapPlayerIDtoPlayer(kit->localPlayer().playerID);
  manager->mapPlayerIDtoPlayer("G:someone-else");
  EXPECT_EQ(delegate.mapped, (std::vector<std::string>{"Local Player", ""}));

  manager->resetAchievements();
  EXPECT_EQ(manager->getEarnedAchievementCache(), nullptr);
}

TEST_F(GameCenterManagerTest, ADamagedRecordIsKeptAsideAndItsGoodLinesSurvive) {
  std::string damaged = "score board 10\nscore board ten\ngarbage\nachievement a 100\n";
  documents.write("gamecenter.dat", damaged);
  manager->authenticateLocalUser();
  LogCapture log;
  manager->reportScore(20, "board");
  std::map<std::string, long long> scores = {{"board", 20}};
  EXPECT_EQ(kit->bestScores(), scores);
  EXPECT_EQ(kit->achievements().count("a"), 1u);
  std::string kept;
  // The copy must hold the whole file as it was, bad lines included, not just the lines that were
  // skipped.
  ASSERT_TRUE(DataFile::read(documents.file("gamecenter.dat.bad"), kept, 1000));
  EXPECT_EQ(kept, damaged);
  EXPECT_TRUE(log.contains("Game Center: skipping damaged line 2 of gamecenter.dat"));

  // A later damage is kept beside the first copy, never over it: a score past
  // 64 bits and an achievement that is no number.
  std::string again = "score board 99999999999999999999\nachievement a nan\n";
  documents.write("gamecenter.dat", again);
  // The file was changed outside the manager, and this report must read it again to notice the new
  // damage. The name .bad is taken by now, so the copy goes to .bad.2.
  manager->reportScore(30, "board");
  ASSERT_TRUE(DataFile::read(documents.file("gamecenter.dat.bad.2"), kept, 1000));
  EXPECT_EQ(kept, again);
  ASSERT_TRUE(DataFile::read(documents.file("gamecenter.dat.bad"), kept, 1000));
  EXPECT_EQ(kept, damaged);
}

// Only the callbacks are lost without a delegate: the achievement is still written to the record.
TEST_F(GameCenterManagerTest, WithoutADelegateResultsAreDropped) {
  manager->setDelegate(nullptr);
  manager->authenticateLocalUser();
  manager->submitAchievement("a", 100.0);
  manager->reportScore(1, "b");
  EXPECT_TRUE(delegate.auths.empty());
  EXPECT_TRUE(delegate.submissions.empty());
  EXPECT_NE(store().find("achievement a 100"), std::string::npos);
}
