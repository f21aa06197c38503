// Magic-activated triggers: their sequences, one trigger per strike
// of the magic box while open, the closed object that the keys open, and
// the saved state.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "Objects/Others/MagicCheck.h"
#include "support/StandInWorld.h"

namespace {

const char* ORB = "objects/magic_orb.png";  // 10 frames of 64 x 64

std::vector<int> framesOf(const Animation& animation, int sequence) {
  std::vector<int> frames;
  AnimationSequence* s = animation.getSequence(sequence);
  for (int i = 0; i < s->getFrameCount(); ++i) frames.push_back(s->getFrame(i));
  return frames;
}

PropertyMap orb(const PropertyMap& more = {}) {
  PropertyMap p = {{"image", ORB}, {"openAnimation", "0-3,8"}, {"name", "checkPoint"}};
  for (const auto& entry : more) p[entry.first] = entry.second;
  return p;
}

// The object stands at (10, 8), 2 x 2 tiles; the box is on it or elsewhere.
void strike(StandInHero* hero, bool on) {
  hero->setMagicBox(on ? Vector2D(10, 8) : Vector2D(), on ? Vector2D(1, 1) : Vector2D());
}

}  // namespace

TEST(MagicCheckGl, ReadsItsSequencesFromCommaTexts) {
  StandInWorld world;
  MagicCheck check(Vector2D(10, 8), orb({{"openAnimation", "2-5,8"}, {"closedAnimation", "7"},
                                         {"hitAnimation", "0-5-2"}, {"key", "orb"}}));
  const Animation& animation = check.getAnimation();
  EXPECT_EQ(check.getOpenSequence(), 0);
  EXPECT_EQ(check.getClosedSequence(), 1);
  EXPECT_EQ(check.getHitSequence(), 2);
  EXPECT_EQ(framesOf(animation, 0), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(animation.getSequence(0)->fps, 8);
  EXPECT_EQ(framesOf(animation, 1), (std::vector<int>{7}));
  EXPECT_EQ(animation.getSequence(1)->fps, 12);
  EXPECT_EQ(framesOf(animation, 2), (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2}));
  EXPECT_FALSE(animation.getSequence(2)->loop);
  EXPECT_TRUE(check.isClosed());

  // Without "openAnimation" the whole sheet at 12 frames a second.
  MagicCheck plain(Vector2D(10, 8), {{"image", ORB}});
  EXPECT_EQ(plain.getAnimation().getSequence(0)->getFrameCount(), 10);
  EXPECT_EQ(plain.getAnimation().getSequence(0)->fps, 12);
}

TEST(MagicCheckGl, GivesOneTriggerPerStrikeWhileOpen) {
  StandInWorld world;
  std::unique_ptr<MagicCheck> check(new MagicCheck(Vector2D(10, 8), orb({{"hitAnimation", "6-9,12"}})));
  EXPECT_EQ(check->getKind(), 34);
  world.step(check.get());
  EXPECT_EQ(check->getSize(), Vector2D(2, 2));

  // Held on the object: one trigger, not one a frame.
  strike(world.hero, true);
  world.step(check.get());
  EXPECT_EQ(world.level.getTrigger(), check->getProperties());
  EXPECT_EQ(check->getAnimation().getCurrentSequenceIndex(), check->getHitSequence());
  world.step(check.get(), 5);
  EXPECT_EQ(world.level.getTrigger(), nullptr);

  // A fresh strike during the hit animation gives none.
  strike(world.hero, false);
  world.step(check.get());
  strike(world.hero, true);
  world.step(check.get());
  EXPECT_EQ(world.level.getTrigger(), nullptr);

  // Once the hit has run (4 frames at 12 a second) the object is open again.
  strike(world.hero, false);
  world.step(check.get(), 30);
  EXPECT_EQ(check->getAnimation().getCurrentSequenceIndex(), check->getOpenSequence());
  strike(world.hero, true);
  world.step(check.get());
  EXPECT_NE(world.level.getTrigger(), nullptr);

  // Without a hit animation every fresh strike counts; a hero without a
  // magic box (the fighter) never strikes.
  std::unique_ptr<MagicCheck> plain(new MagicCheck(Vector2D(10, 8), orb()));
  int triggers = 0;
  for (int i = 0; i < 6; ++i) {
    strike(world.hero, i % 2 == 0);
    world.step(plain.get());
    triggers += world.level.getTrigger() != nullptr;
  }
  EXPECT_EQ(triggers, 3);
  strike(world.hero, false);
  world.step(plain.get(), 3);
  EXPECT_EQ(world.level.getTrigger(), nullptr);
}

TEST(MagicCheckGl, AClosedObjectOpensByItselfWithItsKeys) {
  StandInWorld world;
  PropertyMap closed = orb({{"closedAnimation", "4-5,4"}, {"key", "orb"}});
  std::unique_ptr<MagicCheck> check(new MagicCheck(Vector2D(10, 8), closed));
  strike(world.hero, true);
  world.step(check.get(), 3);
  EXPECT_EQ(world.level.getTrigger(), nullptr);
  EXPECT_TRUE(check->isClosed());

  world.level.addKeys("orb");
  world.step(check.get());
  EXPECT_FALSE(check->isClosed());
  EXPECT_FALSE(world.level.hasKeys("orb"));
  EXPECT_NE(world.level.getTrigger(), nullptr);  // the box was there already

  // Opened, saved and restored: still open, with no key to wait for.
  std::ostringstream out;
  check->saveState(out);
  EXPECT_EQ(out.str().size(), 25u);
  std::unique_ptr<MagicCheck> restored(new MagicCheck(Vector2D(10, 8), closed));
  std::istringstream in(out.str());
  restored->loadState(in);
  EXPECT_FALSE(restored->isClosed());

  // A key without a closed animation leaves it open and the key alone.
  world.level.addKeys("orb");
  std::unique_ptr<MagicCheck> open(new MagicCheck(Vector2D(10, 8), orb({{"key", "orb"}})));
  strike(world.hero, false);
  world.step(open.get());
  strike(world.hero, true);
  world.step(open.get());
  EXPECT_NE(world.level.getTrigger(), nullptr);
  EXPECT_TRUE(world.level.hasKeys("orb"));
}
