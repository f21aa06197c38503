// Trigger regions: the trigger handed to the level while the hero stands
// inside, the key that unlocks them, the destinations they send, the
// sparkles of tour and shop regions, the blinking marker and the saved byte.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "Audio/Sound.h"
#include "Objects/Others/RegionCheck.h"
#include "Shell/Game.h"
#include "support/ObjectWorld.h"
#include "support/QuadCapture.h"

namespace {

const float DT = HeroWorld::DT;

class RegionCheckGl : public testing::Test {
 protected:
  RegionCheckGl() { hero = world.fighter(10.5f, 10.0f); }

  // The hero (2 x 3 tiles) stands with its feet on the ground at x.
  void heroAt(float x) { hero->setPosition(Vector2D(x, 8.5f)); }
  std::unique_ptr<RegionCheck> region(const PropertyMap& properties,
                                      const Vector2D& centre = Vector2D(10.5f, 8.5f),
                                      const Vector2D& size = Vector2D(3, 3)) {
    return std::unique_ptr<RegionCheck>(new RegionCheck(centre, size, properties));
  }

  ObjectWorld world;
  FighterPlayer* hero;
};

}  // namespace

TEST_F(RegionCheckGl, AKeyedRegionWaitsForItsKeysThenStaysOpen) {
  auto gate = region({{"name", "levelComplete"}, {"key", "gem,gem"}, {"openSound", "audio/key"}});
  EXPECT_FALSE(gate->isUnlocked());
  world.tick({gate.get()}, 3);
  EXPECT_EQ(world.level.getTrigger(), nullptr);

  // One gem of the two: still locked.
  world.level.addKeys("gem");
  world.tick({gate.get()});
  EXPECT_EQ(world.level.getTrigger(), nullptr);

  // Both: the region opens in the first frame the hero is inside, plays its
  // sound once, and the keys stay.
  world.level.addKeys("gem");
  heroAt(30.5f);
  world.tick({gate.get()}, 2);
  EXPECT_FALSE(gate->isUnlocked());
  heroAt(10.5f);
  world.tick({gate.get()});
  EXPECT_TRUE(gate->isUnlocked());
  ASSERT_NE(world.level.getTrigger(), nullptr);
  EXPECT_EQ(propertyOr(*world.level.getTrigger(), "name", ""), "levelComplete");
  world.tick({gate.get()}, 5);
  EXPECT_EQ(world.level.getTrigger(), &gate->getProperties());
  ASSERT_NE(gate->getOpenSound(), nullptr);
  EXPECT_EQ(gate->getOpenSound()->getSources().size(), 1u);
  EXPECT_EQ(world.level.getKeyRegistry().count("gem"), 2);

  // Open for good: the keys may go, the region still gives its trigger.
  world.level.useKeys("gem,gem");
  world.tick({gate.get()});
  EXPECT_NE(world.level.getTrigger(), nullptr);
  heroAt(30.5f);
  world.tick({gate.get()});
  EXPECT_EQ(world.level.getTrigger(), nullptr);

  // The trigger needs a hero that can be seen (a guided walk hides it).
  heroAt(10.5f);
  hero->setVisible(false);
  world.tick({gate.get()});
  EXPECT_EQ(world.level.getTrigger(), nullptr);
}

TEST_F(RegionCheckGl, CheckPointsSavePointsAndToursSendTheirOwnCentre) {
  struct Case {
    const char* name;
    std::string destination;  // sent to the level; "" for none
  } cases[] = {
      {"checkPoint", "12.5,7"}, {"savePoint", "12.5,7"}, {"guidedTour", "12.5,7"},
      {"teleport", "40,10"},    {"levelComplete", "40,10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = region({{"name", c.name}, {"destination", "40,10"}, {"exitMessage", "Saved"}},
                    Vector2D(12.5f, 7.0f), Vector2D(2, 2));
    EXPECT_EQ(propertyOr(r->getProperties(), "destination", ""), c.destination);
    EXPECT_EQ(propertyOr(r->getProperties(), "exitMessage", ""), "Saved");
  }

  // Of two regions around the hero, the later one of the frame is the trigger.
  auto first = region({{"name", "checkPoint"}});
  auto second = region({{"name", "teleport"}, {"destination", "3,4"}});
  world.tick({first.get(), second.get()});
  EXPECT_EQ(world.level.getTrigger(), &second->getProperties());
}

TEST_F(RegionCheckGl, AShopRegionIsOpenWhileTheGameHasShopsAndStillOnlyWithout) {
  Game* game = Game::instance();
  bool shops = game->shopsEnabled;
  game->shopsEnabled = true;
  auto open = region({{"name", "shop"}, {"key", "coin"}, {"image", "objects/exit_sign.png"}});
  EXPECT_TRUE(open->isUnlocked());
  EXPECT_TRUE(open->isActive());
  EXPECT_TRUE(open->isVisible());
  world.tick({open.get()});
  EXPECT_EQ(world.level.getTrigger(), &open->getProperties());

  game->shopsEnabled = false;
  auto closed = region({{"name", "shop"}, {"image", "objects/exit_sign.png"}});
  EXPECT_FALSE(closed->isActive());
  // Never run, its marker is drawn as it was made: the first frame, opaque,
  // over the region's 3 x 3 tiles.
  ASSERT_TRUE(closed->isVisible());
  QuadCapture capture;
  const std::vector<RecordedQuad>& quads = capture.draw([&] { closed->draw(&world.level); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].right - quads[0].left, 96);
  EXPECT_EQ(quads[0].bottom - quads[0].top, 96);
  EXPECT_EQ(quads[0].color[3], 255);
  EXPECT_EQ(quads[0].sLeft, 0);  // the left of the sheet's two frames
  game->shopsEnabled = shops;
}

TEST_F(RegionCheckGl, AOneFrameMarkerShowsWhileLockedAndNothingOnceOpen) {
  auto marked = region({{"key", "gem"}, {"image", "objects/spark.png"}});
  QuadCapture capture;
  world.tick({marked.get()});
  EXPECT_EQ(marked->getFrame(), 0);
  EXPECT_EQ(capture.draw([&] { marked->draw(&world.level); }).size(), 1u);
  world.level.addKeys("gem");
  world.tick({marked.get()}, 2);
  ASSERT_TRUE(marked->isUnlocked());
  EXPECT_EQ(marked->getFrame(), 1);
  EXPECT_TRUE(capture.draw([&] { marked->draw(&world.level); }).empty());
}

TEST_F(RegionCheckGl, TourAndShopRegionsSparkleEveryHalfSecondWhileTheHeroIsInside) {
  // 3 x 3 tiles from (9, 7): bursts at rows 8 and 9 (not the top row), columns 9 to 11.
  auto tour = region({{"name", "guidedTour"}, {"particleImage", "objects/spark.png"}, {"key", "ticket"}});
  world.tick({tour.get()});
  std::vector<ParticlesEffect*> bursts = world.bursts();
  ASSERT_EQ(bursts.size(), 6u);
  EXPECT_EQ(bursts.front()->getPosition(), Vector2D(9, 8));
  EXPECT_EQ(bursts.back()->getPosition(), Vector2D(11, 9));
  EXPECT_EQ(bursts.front()->getParticles().size(), 3u);  // preset 12
  EXPECT_EQ(world.level.getTrigger(), nullptr);            // sparkling while still locked

  // Staying inside: the time counts from the frame after a burst, so with
  // frames of 1/8 s the next comes in the fifth.
  int frames = 0;
  do {
    world.tick({tour.get()}, 1, 0.125f);
    ++frames;
  } while (world.bursts().empty() && frames < 100);
  EXPECT_EQ(frames, 5);

  // Out and in again: at once.
  world.tick({tour.get()}, 5);
  heroAt(30.5f);
  world.tick({tour.get()});
  EXPECT_TRUE(world.bursts().empty());
  heroAt(10.5f);
  world.tick({tour.get()});
  EXPECT_EQ(world.bursts().size(), 6u);

  struct Case {
    const char* what;
    PropertyMap properties;
    Vector2D size;
  } quiet[] = {
      {"one tile high", {{"name", "shop"}, {"particleImage", "objects/spark.png"}}, Vector2D(3, 1)},
      {"no sparkle picture", {{"name", "guidedTour"}}, Vector2D(3, 3)},
      {"another name", {{"name", "checkPoint"}, {"particleImage", "objects/spark.png"}}, Vector2D(3, 3)},
  };
  for (const Case& c : quiet) {
    SCOPED_TRACE(c.what);
    auto r = region(c.properties, Vector2D(10.5f, 9.5f), c.size);
    world.tick({r.get()}, 40);
    EXPECT_TRUE(world.bursts().empty());
  }
}

TEST_F(RegionCheckGl, TheMarkerBlinksAndShowsWhetherTheRegionIsOpen) {
  auto marked = region({{"name", "levelComplete"}, {"key", "gem"}, {"image", "objects/exit_sign.png"},
                        {"imagePos", "0,-0.5"}});
  EXPECT_TRUE(marked->isVisible());
  EXPECT_EQ(marked->getPosition(), Vector2D(10.5f, 7.0f));
  heroAt(30.5f);
  // Alpha follows sin(5 t): 0 to 255 and back in 2 pi / 5 seconds.
  float t = 0.0f;
  for (int frame = 1; frame <= 40; ++frame) {
    world.tick({marked.get()});
    t += DT;
    int expected = static_cast<int>((std::sin(static_cast<double>(t * 5.0f)) * 0.5 + 0.5) * 255.0);
    ASSERT_EQ(colorAlpha(marked->getColour()), expected) << frame;
  }
  EXPECT_EQ(marked->getFrame(), 0);
  EXPECT_EQ(marked->getSize(), Vector2D(1.5f, 1.5f));  // the sign's 48 pixels
  world.level.addKeys("gem");
  heroAt(10.5f);
  world.tick({marked.get()}, 2);
  EXPECT_EQ(marked->getFrame(), 1);

  // "imagePos" with one number leaves y at the centre.
  auto half = region({{"image", "objects/exit_sign.png"}, {"imagePos", "1"}});
  EXPECT_EQ(half->getPosition(), Vector2D(13.5f, 8.5f));

  // Without a marker nothing is drawn and nothing blinks.
  auto plain = region({{"name", "checkPoint"}});
  EXPECT_FALSE(plain->isVisible());
  world.tick({plain.get()}, 10);
  EXPECT_EQ(plain->getBlinkTime(), 0.0f);
}

TEST_F(RegionCheckGl, SavesWhetherItIsOpenInOneByte) {
  auto gate = region({{"key", "gem"}});
  world.level.addKeys("gem");
  world.tick({gate.get()});
  ASSERT_TRUE(gate->isUnlocked());
  std::ostringstream out;
  gate->saveState(out);
  EXPECT_EQ(out.str(), std::string(1, '\1'));

  auto again = region({{"key", "gem"}});
  std::istringstream in(out.str());
  again->loadState(in);
  EXPECT_TRUE(again->isUnlocked());
  // A stream that ends early locks it, even one that had no key.
  auto keyless = region({});
  ASSERT_TRUE(keyless->isUnlocked());
  std::istringstream empty("");
  keyless->loadState(empty);
  EXPECT_FALSE(keyless->isUnlocked());
}
