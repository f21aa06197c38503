/*
 * Pins down the byte format in which the game's progress is saved, and what loading does with
 * good, older and damaged input. The current format is a mark of -1, a version record, named
 * fields, satisfied achievement conditions and collected ids per level file, with an END record
 * closing each of the three lists. The expected bytes are built by local helpers, so a mistake in
 * the tested writer cannot hide in the expectation. The tests save one model, load the bytes into
 * another, and compare fields, derived states and what was reported to the host. A load that fails
 * must leave the model exactly as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "Core/GameManager.h"
#include "Core/ProgressRecords.h"
#include "support/ProgressBundle.h"

namespace {

// The byte layout, spelt out here independently of the code under test.
std::string le32(int32_t value) {
  // The shifts are done on the unsigned value, so negative numbers give their two's complement
  // bytes: -1 becomes four bytes of 0xFF.
  uint32_t v = static_cast<uint32_t>(value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}
// A record is its length in four bytes followed by the text, without a terminator: "END" takes 4 +
// 3 = 7 bytes.
std::string rec(const std::string& text) { return le32(static_cast<int32_t>(text.size())) + text; }

std::string saved(GameManager& gm) {
  std::ostringstream out;
  EXPECT_TRUE(gm.save(out));
  return out.str();
}

bool loadBytes(GameManager& gm, const std::string& bytes) {
  std::istringstream in(bytes);
  return gm.load(in);
}

// Everything a load may change, flags that the stream does not store included.
std::string fingerprint(GameManager& gm) {
  // The saved bytes alone would miss a change in achieved flags, in stage and level states or in
  // the furthest position, so these are appended. Two equal texts mean that none of this differs.
  std::string text = saved(gm);
  for (const Achievement& a : gm.achievements) text += a.achieved ? '1' : '0';
  for (const Stage& s : gm.stages) {
    text += std::to_string(s.state);
    for (const Level& l : s.levels) text += std::to_string(l.state);
  }
  text += std::to_string(gm.getFurthestStage()) + "," + std::to_string(gm.getFurthestLevel());
  return text;
}

// A model with every kind of stored progress.
void makeProgress(GameManager& gm) {
  gm.setCurrentLevel("intro", "l1");
  gm.levelCompleted(LevelStats{100.0f, 3, 60});  // speedy, hoarder, intro.l1
  gm.treasureFound("gem", LevelStats{30.0f, 2, 0});  // gem, finder
  // 150 passes the threshold of 100 in the condition of "later", and "chain" in turn depends on
  // "later".
  gm.addScore(150);                                 // later (and chain, not stored)
  gm.tapjoyPoints = 7;
  gm.setLives(2);
  gm.energyLimit = 5;
  gm.fighterEnergy = 3;
  gm.magicianEnergy = 2;
  // -110.5 has an exact float value, so its short text reads back to the same number and can be
  // compared with ==.
  gm.magicianPeakJumpAcceleration = -110.5f;
  gm.noPlays = false;
  // Tours start at 1 and do not go below zero: 1 - 5 is stored as 0.
  gm.addTours(-5);
  gm.facebookBonusTaken = 1;
  // Inserted out of order on purpose of the layout check: the map and the sets sort themselves, so
  // the stream has a.tmx before b.tmx and -3 before 5.
  gm.collectedItems["levels/b.tmx"] = {5, -3};
  gm.collectedItems["levels/a.tmx"] = {-595205772};
}

std::string progressBytes() {
  // The achievement records are not in the order of earning: "finder" follows "later" although
  // makeProgress() reaches it first. An achievement without conditions is written as name/none.
  return le32(-1) + rec("1.0") + rec("score/150") + rec("tapjoyPoints/7") + rec("lives/2") +
         rec("energyLimit/5") + rec("magicianPeakJumpAcceleration/-110.5") + rec("fighterEnergy/3") +
         rec("magicianEnergy/2") + rec("currentStage/0") + rec("currentLevel/0") +
         rec("noPlays/false") + rec("tours/0") + rec("facebookBonusTaken/1") + rec("END") +
         rec("speedy/level/intro.l1") + rec("hoarder/level/intro.l1") +
         rec("intro.l1/level/intro.l1") + rec("gem/treasure/gem") + rec("later/gameScore/100") +
         rec("free/none") + rec("finder/treasure/gem") + rec("END") +
         rec("collectedItems:levels/a.tmx") + le32(1) + le32(-595205772) +
         rec("collectedItems:levels/b.tmx") + le32(2) + le32(-3) + le32(5) + rec("END");
}

}  // namespace

TEST(ProgressStream, SaveWritesTheLayoutByteForByte) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  makeProgress(*gm);
  std::string bytes = saved(*gm);
  EXPECT_EQ(bytes, progressBytes());
  // Little-endian lengths, the mark first.
  const unsigned char start[] = {0xff, 0xff, 0xff, 0xff, 0x03, 0, 0, 0, '1', '.', '0', 0x09, 0, 0, 0};
  ASSERT_GE(bytes.size(), sizeof start);
  EXPECT_EQ(bytes.substr(0, sizeof start), std::string(reinterpret_cast<const char*>(start), sizeof start));

  // The defaults; the float is written as -90.
  auto fresh = bundle.make();
  // A model without progress still writes "free/none", because that achievement has no condition
  // that could be open. The collected list is empty, so its END follows the previous one directly.
  std::string defaults = saved(*fresh);
  std::string fields = rec("score/0") + rec("tapjoyPoints/0") + rec("lives/3") + rec("energyLimit/4") +
                       rec("magicianPeakJumpAcceleration/-90") + rec("fighterEnergy/4") +
                       rec("magicianEnergy/4") + rec("currentStage/0") + rec("currentLevel/0") +
                       rec("noPlays/true") + rec("tours/1") + rec("facebookBonusTaken/0") + rec("END");
  EXPECT_EQ(defaults, le32(-1) + rec("1.0") + fields + rec("free/none") + rec("END") + rec("END"));
}

TEST(ProgressStream, LoadRestoresEveryFieldAndDerivesTheRest) {
  ProgressBundle bundle;
  auto original = bundle.make();
  makeProgress(*original);
  auto gm = bundle.make();
  gm->collectedItems["levels/a.tmx"] = {42};
  // Taken after makeProgress(), since both models share the bundle's host and earning achievements
  // may already have reported some.
  const size_t reported = bundle.host.submitted.size();
  ASSERT_TRUE(loadBytes(*gm, progressBytes()));
  EXPECT_EQ(gm->getScore(), 150);
  EXPECT_EQ(gm->tapjoyPoints, 7);
  EXPECT_EQ(gm->getLives(), 2);
  EXPECT_EQ(gm->energyLimit, 5);
  EXPECT_EQ(gm->fighterEnergy, 3);
  EXPECT_EQ(gm->magicianEnergy, 2);
  EXPECT_EQ(gm->magicianPeakJumpAcceleration, -110.5f);
  EXPECT_FALSE(gm->noPlays);
  EXPECT_EQ(gm->getTours(), 0);
  EXPECT_EQ(gm->facebookBonusTaken, 1);
  for (size_t i = 0; i < gm->achievements.size(); ++i) {
    const Achievement& a = gm->achievements[i];
    const Achievement& b = original->achievements[i];
    EXPECT_EQ(a.achieved, b.achieved) << a.name;
    for (size_t c = 0; c < a.conditions.size(); ++c) EXPECT_EQ(a.conditions[c].satisfied, b.conditions[c].satisfied) << a.name;
  }
  // "chain" hangs on an achievement condition, which is not stored but derived again.
  EXPECT_TRUE(gm->isAchieved("chain"));
  // Level states are not in the bytes; this one follows from the restored completion of l1.
  EXPECT_EQ(gm->findLevel("intro", "l2")->state, Level::Unlocked);
  EXPECT_EQ(bundle.host.submitted.size(), reported);  // a load reports nothing
  // Ids are added to those in memory; a second load changes nothing.
  std::map<std::string, std::set<int32_t>> expected = {{"levels/a.tmx", {-595205772, 42}},
                                                       {"levels/b.tmx", {-3, 5}}};
  // a.tmx held 42 before the load and gains -595205772 from the stream. The sets absorb repeated
  // ids, so loading the same bytes again adds nothing.
  EXPECT_EQ(gm->collectedItems, expected);
  ASSERT_TRUE(loadBytes(*gm, progressBytes()));
  EXPECT_EQ(gm->collectedItems, expected);
}

// The stream holds satisfied conditions, not achieved flags. "gate" was marked by hand while its
// condition was open, so nothing in the bytes can bring it back. An achievement without conditions
// does leave a record, and reading that record marks it achieved.
TEST(ProgressStream, AchievementsWithoutConditionsComeBackAchievedUnlocksWithConditionsDoNot) {
  ProgressBundle bundle;
  auto before = bundle.make();
  EXPECT_FALSE(before->isAchieved("free"));
  EXPECT_TRUE(before->unlockAchievement("gate"));  // marked, its condition still open
  EXPECT_TRUE(before->unlockAchievement("unlock_pro"));  // added without conditions
  std::string bytes = saved(*before);
  auto after = bundle.make();
  ASSERT_TRUE(loadBytes(*after, bytes));
  EXPECT_TRUE(after->isAchieved("free"));
  EXPECT_TRUE(after->isAchieved("unlock_pro"));
  EXPECT_FALSE(after->isAchieved("gate"));
  EXPECT_TRUE(bundle.host.submitted.empty());
}

TEST(ProgressStream, ReadsTheOlderLayout) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  // The first number is not the mark -1, so it is taken as the score. The stage, the level and a
  // single byte for noPlays follow, and then the same two record lists as in the current layout.
  std::string bytes = le32(250) + le32(0) + le32(1) + std::string(1, '\x01') +
                      rec("gem/treasure/gem") + rec("intro.l1/level/intro.l1") + rec("END") +
                      rec("collectedItems:levels/a.tmx") + le32(1) + le32(9) + rec("END");
  ASSERT_TRUE(loadBytes(*gm, bytes));
  EXPECT_EQ(gm->getScore(), 250);
  EXPECT_EQ(gm->getCurrentLevelName(), "l2");
  EXPECT_TRUE(gm->noPlays);
  EXPECT_EQ(gm->getLives(), 3);  // not in the old layout: kept
  EXPECT_TRUE(gm->isAchieved("gem"));
  EXPECT_TRUE(gm->isAchieved("intro.l1"));
  EXPECT_EQ(gm->collectedItems["levels/a.tmx"], std::set<int32_t>{9});
}

// Each record is read into a new model, so a field that is left alone shows its default. Numbers
// are read up to the first foreign character, so 12abc gives 12. A name without a slash changes
// nothing, while an empty value after the slash reads as 0. A jump acceleration that is not a
// number or does not fit a float keeps the default of -90.
TEST(ProgressStream, FieldRecordsAsTheyAreRead) {
  struct Case {
    const char* record;
    std::function<bool(GameManager&)> check;
  } cases[] = {
      {"noPlays/TRUE", [](GameManager& gm) { return gm.noPlays; }},
      {"noPlays/yes", [](GameManager& gm) { return !gm.noPlays; }},
      {"facebookBonusTaken/7", [](GameManager& gm) { return gm.facebookBonusTaken == 1; }},
      {"score/12abc", [](GameManager& gm) { return gm.getScore() == 12; }},
      {"score/99999999999", [](GameManager& gm) { return gm.getScore() == 0; }},
      {"lives", [](GameManager& gm) { return gm.getLives() == 3; }},
      {"lives/", [](GameManager& gm) { return gm.getLives() == 0; }},
      {"magicianPeakJumpAcceleration/-120.25x", [](GameManager& gm) { return gm.magicianPeakJumpAcceleration == -120.25f; }},
      {"magicianPeakJumpAcceleration/nan", [](GameManager& gm) { return gm.magicianPeakJumpAcceleration == -90.0f; }},
      {"magicianPeakJumpAcceleration/1e300", [](GameManager& gm) { return gm.magicianPeakJumpAcceleration == -90.0f; }},
      {"Score/5", [](GameManager& gm) { return gm.getScore() == 0; }},
  };
  for (const Case& c : cases) {
    ProgressBundle bundle;
    auto gm = bundle.make();
    // The version text is "x" here and the load still succeeds, so its content does not decide how
    // the stream is read.
    ASSERT_TRUE(loadBytes(*gm, le32(-1) + rec("x") + rec(c.record) + rec("END") + rec("END") + rec("END")));
    EXPECT_TRUE(c.check(*gm)) << c.record;
  }
}

TEST(ProgressStream, AchievementAndCollectedRecordsThatLackAFieldAreSkipped) {
  ProgressBundle bundle;
  auto gm = bundle.make();
  // The first four achievement records lack a part, name a derived condition or use an unknown
  // kind. The valid one for "hoarder" comes after them to prove that reading went on. The two
  // malformed collected headers carry no count, so the reader must go straight to the next record;
  // taking four bytes there would swallow that record's length.
  std::string bytes = le32(-1) + rec("1.0") + rec("END") + rec("gem/treasure") + rec("gem") +
                      rec("chain/achievement/later") + rec("gem/bogus/gem") +
                      rec("hoarder/level/intro.l1") + rec("END") + rec("collected:levels/x.tmx") +
                      rec("collectedItems") + rec("collectedItems:levels/c:d.tmx") + le32(1) +
                      le32(4) + rec("collectedItems:levels/none.tmx") + le32(-5) + rec("END");
  ASSERT_TRUE(loadBytes(*gm, bytes));
  EXPECT_FALSE(gm->isAchieved("gem"));
  EXPECT_FALSE(gm->isAchieved("chain"));
  EXPECT_TRUE(gm->isAchieved("hoarder"));
  // A count below 1 reads no ids and makes no entry; a ":" in the file name stays.
  std::map<std::string, std::set<int32_t>> expected = {{"levels/c:d.tmx", {4}}};
  EXPECT_EQ(gm->collectedItems, expected);
}

TEST(ProgressStream, APositionOutsideTheFlowFallsBackToTheFurthestLevel) {
  for (const char* stage : {"999", "-1", "1"}) {
    ProgressBundle bundle;
    auto gm = bundle.make();
    // Stage 1 is paired with level 3 and the other stages with level 0. In a new model the
    // furthest position is stage 0, level 0, so every case must end there.
    std::string level = std::string(stage) == "1" ? "3" : "0";
    std::string bytes = le32(-1) + rec("1.0") + rec(std::string("currentStage/") + stage) +
                        rec("currentLevel/" + level) + rec("END") + rec("END") + rec("END");
    ASSERT_TRUE(loadBytes(*gm, bytes));
    EXPECT_EQ(gm->getCurrentStage(), 0) << stage;
    EXPECT_EQ(gm->getCurrentLevel(), 0) << stage;
    EXPECT_EQ(gm->getCurrentLevelFile(), "levels/intro_l1.tmx");
  }
}

TEST(ProgressStream, DamagedOrCutStreamsLeaveTheModelAsItWas) {
  ProgressBundle bundle;
  const std::string good = progressBytes();
  std::vector<std::pair<std::string, std::string>> streams;
  // Stops one short of the full size, because the whole stream is valid. Every shorter prefix has
  // to fail, even one that ends exactly between two records.
  for (size_t length = 0; length < good.size(); ++length) {
    streams.emplace_back("cut at " + std::to_string(length), good.substr(0, length));
  }
  std::string afterMark = good.substr(4);
  streams.emplace_back("length -1", le32(-1) + le32(-1) + afterMark);
  // 300 bytes follow, more than the length asks for, so the failure comes from the limit of 256
  // and not from the end of the stream.
  streams.emplace_back("length 257", le32(-1) + le32(257) + std::string(300, 'x'));
  streams.emplace_back("length 2^31-1", le32(-1) + le32(INT32_MAX) + afterMark);
  // The last entry's count, ids and END take 3 * 4 + 7 bytes.
  streams.emplace_back("huge id count", good.substr(0, good.size() - 19) + le32(INT32_MAX) +
                                            le32(-3) + le32(5) + rec("END"));
  streams.emplace_back("old layout cut", le32(7) + le32(0));

  auto gm = bundle.make();
  // Progress the damaged streams must not touch.
  gm->setCurrentLevel("intro", "l1");
  gm->levelCompleted(LevelStats{500.0f, 1, 0});
  gm->addScore(77);
  // Marks an achievement whose condition is open, a flag that the saved bytes do not hold but the
  // fingerprint does.
  gm->unlockAchievement("gate");
  gm->collectedItems["levels/z.tmx"] = {1};
  const std::string before = fingerprint(*gm);
  for (const auto& stream : streams) {
    EXPECT_FALSE(loadBytes(*gm, stream.second)) << stream.first;
    // One model serves all streams, so this check ends the test at the first change; later
    // comparisons would start from an altered model.
    ASSERT_EQ(fingerprint(*gm), before) << stream.first;
  }
}

// The limit of 256 is inclusive, and a length of 0 is a valid empty record. The last literal ends
// at its zero byte when it becomes a string, so that stream holds a single byte, too few for a
// length.
TEST(ProgressRecords, LengthsOutsideZeroTo256AreADamagedStream) {
  struct Case {
    std::string bytes;
    std::string text;
    bool failed;
  } cases[] = {
      {rec(std::string(256, 'a')), std::string(256, 'a'), false},
      {rec(""), "", false},
      {le32(257) + std::string(257, 'a'), "", true},
      {le32(-1) + "abc", "", true},
      {le32(5) + "abc", "", true},
      {"\x02\x00", "", true},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.bytes);
    EXPECT_EQ(readRecord(in), c.text);
    // An empty result is ambiguous, since a valid empty record reads the same, so the stream's
    // fail state is what tells damage apart.
    EXPECT_EQ(in.fail(), c.failed) << c.bytes.size();
    if (c.failed) {
      EXPECT_EQ(readRecord(in), "");  // and stays failed
    }
  }
  std::ostringstream out;
  EXPECT_TRUE(writeRecord(out, std::string(256, 'b')));
  // A text that is too long is refused before its length is written; otherwise the output compared
  // below would have extra bytes after the first record.
  EXPECT_FALSE(writeRecord(out, std::string(257, 'b')));
  EXPECT_EQ(out.str(), rec(std::string(256, 'b')));
}
