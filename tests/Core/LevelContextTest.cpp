/*
 * Tests the level context as the place where game objects leave keys, requests and messages during
 * a frame. Key lists are comma-separated texts turned into counts per name, which adding, asking
 * and using then work on. Requests last until resetFrame, while the values that describe them may
 * stay behind. The active player is worked out from the hero list and the heroes' own switched-out
 * flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/LevelContext.h"
#include "Objects/Players/FighterPlayer.h"
#include "Objects/Players/MagicianPlayer.h"
#include "support/DemoContent.h"
#include "support/GameArea.h"

// A name that comes twice counts twice, and a blank is part of the name: " gold" and "gold" are
// different keys.
TEST(KeyList, SplitsAtCommasDropsEmptyPiecesAndKeepsBlanks) {
  EXPECT_EQ(parseKeyList(""), KeyCounts());
  EXPECT_EQ(parseKeyList(",,"), KeyCounts());
  EXPECT_EQ(parseKeyList("gold,,silver,"), (KeyCounts{{"gold", 1}, {"silver", 1}}));
  EXPECT_EQ(parseKeyList("gold, gold,gold"), (KeyCounts{{"gold", 2}, {" gold", 1}}));
}

// The steps share one level, so each row starts from the keys the row before left, and their order
// matters. After two "gold" are used, for example, the entry is gone instead of staying with count
// 0.
TEST(LevelContext, KeysAreHeldUsedAllOrNothingAndErasedAtZero) {
  LevelContext level;
  struct Step {
    enum { ADD, HAS, USE } op;
    const char* list;
    bool result;
    KeyCounts after;
  } steps[] = {
      {Step::HAS, "", true, {}},
      {Step::USE, ",,", true, {}},
      {Step::ADD, "gold", true, {{"gold", 1}}},
      {Step::HAS, "gold,gold", false, {{"gold", 1}}},
      {Step::USE, "gold,gold", false, {{"gold", 1}}},
      {Step::USE, "gold,silver", false, {{"gold", 1}}},  // only the first is held: nothing goes
      {Step::ADD, "gold, silver", true, {{"gold", 2}, {" silver", 1}}},
      {Step::HAS, "gold,gold", true, {{"gold", 2}, {" silver", 1}}},
      {Step::USE, "gold,gold", true, {{" silver", 1}}},
      {Step::HAS, "silver", false, {{" silver", 1}}},
      {Step::USE, " silver", true, {}},
  };
  for (const Step& s : steps) {
    // Adding has no outcome to compare, so result keeps this true, which is what the ADD rows
    // list.
    bool result = true;
    if (s.op == Step::ADD) level.addKeys(s.list);
    if (s.op == Step::HAS) result = level.hasKeys(s.list);
    if (s.op == Step::USE) result = level.useKeys(s.list);
    EXPECT_EQ(result, s.result) << '"' << s.list << '"';
    EXPECT_EQ(level.getKeyRegistry().getEntries(), s.after) << '"' << s.list << '"';
  }
}

TEST(LevelContext, StartsWithTheLevelDefaultsAndResetFrameDropsOnlyTheRequests) {
  GameArea area(960, 640);
  LevelContext level;
  EXPECT_EQ(level.getLives(), 3);
  EXPECT_EQ(level.getEnergyLimit(), 4);
  EXPECT_EQ(level.getPeakJumpAcceleration(), -90.0f);
  EXPECT_EQ(level.getScore(), 0);
  EXPECT_EQ(level.getTrigger(), nullptr);

  class Spawned : public GameObject {
    void update(float, LevelContext*) override {}
  } spawned;
  TourStep step{2, Vector2D(4, 5), 1.5f};
  PropertyMap trigger{{"type", "region"}};
  // The object and the tour step live on the stack, so the context may drop these pointers at the
  // reset but must not delete them.
  level.addObject(&spawned);
  level.removeObject(&spawned);
  level.addTourStop(&step);
  level.setTip("tip_jump", 3.0f);
  level.setSpeech("Hello", Vector2D(3, 4), 2.5f, true);
  level.setMessage("Found it", 1.0f);
  level.setTrigger(&trigger);
  EXPECT_EQ(level.getAddRequests().size(), 1u);
  EXPECT_EQ(level.getTourStops().front(), &step);

  level.resetFrame();
  EXPECT_TRUE(level.getAddRequests().empty());
  EXPECT_TRUE(level.getRemoveRequests().empty());
  EXPECT_TRUE(level.getTourStops().empty());
  EXPECT_EQ(level.getTipName(), "");
  EXPECT_EQ(level.getSpeechText(), "");
  EXPECT_EQ(level.getMessageText(), "");
  EXPECT_EQ(level.getTrigger(), nullptr);
  // An empty text is what tells that no speech is wanted. The position, duration and space flag
  // keep their last values and say nothing about a pending request.
  EXPECT_EQ(level.getSpeechPosition(), Vector2D(3, 4));
  EXPECT_EQ(level.getSpeechDuration(), 2.5f);
  EXPECT_TRUE(level.isSpeechInScreenSpace());
  EXPECT_EQ(level.getTipDuration(), 3.0f);
  EXPECT_EQ(level.getMessageDuration(), 1.0f);
  EXPECT_EQ(step.time, 1.5f);  // the stop itself lives on

  // A speech picture replaces the text, and a text the picture.
  FrameList* picture = reinterpret_cast<FrameList*>(&step);
  // picture really points at the tour step and serves as a recognisable address, so the setters
  // must store it without looking inside.
  level.setSpeech("Hi", Vector2D(), 1, false);
  level.setSpeechObject(picture, Vector2D(1, 2), 0.5f, false);
  EXPECT_EQ(level.getSpeechText(), "");
  EXPECT_EQ(level.getSpeechObject(), picture);
  level.setSpeech("Hi", Vector2D(), 1, false);
  EXPECT_EQ(level.getSpeechObject(), nullptr);
}

// The answer follows the heroes' flags at the time of the call: they change after setPlayers, and
// the next getActivePlayer already shows it.
TEST(LevelContextGl, TheActivePlayerIsTheFirstHeroNotSwitchedOut) {
  GameArea area(960, 640);
  DemoContent content;
  LevelContext level;
  EXPECT_EQ(level.getActivePlayer(), nullptr);
  FighterPlayer fighter(Vector2D(1, 1));
  MagicianPlayer magician(Vector2D(2, 1));
  // The context receives the address of this vector, so the vector has to outlive the calls that
  // look for the active player.
  std::vector<Player*> heroes{&fighter, &magician};
  level.setPlayers(&heroes);
  EXPECT_EQ(level.getActivePlayer(), &fighter);  // both controllable: load order decides
  fighter.setSwitchedOut(true);
  EXPECT_EQ(level.getActivePlayer(), &magician);
  magician.setSwitchedOut(true);
  EXPECT_EQ(level.getActivePlayer(), nullptr);  // during a switch
}
