// The spider in frames of 1/60 s: dropping while the hero is near and
// climbing back, frozen at either end, killed only by an attack while
// touching and only with a die sheet, its thread, its record.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/Animation.h"
#include "Objects/Enemies/Spider.h"
#include "support/EnemyWorld.h"
#include "support/LogCapture.h"
#include "support/QuadCapture.h"
#include "support/RecordBytes.h"

namespace {

const float DT = EnemyWorld::DT;

PropertyMap spiderProperties(const PropertyMap& extra = PropertyMap()) {
  PropertyMap p = {{"image", "enemies/spider.png|8"},
                   {"threadImage", "enemies/spider_thread.png"},
                   {"dieImage", "enemies/spider_die.png|8"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

// A spider whose level rectangle (1 x 2 tiles) has its top edge at the point.
Spider* spider(EnemyWorld& world, const Vector2D& hang, const PropertyMap& properties) {
  return world.add(new Spider(hang + Vector2D(0.0f, 1.0f), Vector2D(1, 2), properties));
}

}  // namespace

TEST(SpiderGl, ItDropsWhileTheHeroIsNearClimbsBackOtherwiseAndFreezesAtEitherEnd) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  Spider* e = spider(world, Vector2D(20.5f, 2.0f), spiderProperties());
  EXPECT_EQ(e->getHangPoint(), Vector2D(20.5f, 2.0f));
  EXPECT_EQ(e->getPosition(), Vector2D(20.5f, 2.0f));
  // No hero: it stays up, frozen.
  world.step(10);
  EXPECT_EQ(e->getPosition().y, 2.0f);
  EXPECT_FALSE(e->getAnimation().isPlaying());

  // The hero within 12 tiles (13 to the side is too far; the distance is
  // measured from the hang point).
  FighterPlayer* hero = world.fighter(33.0f, 10.0f);
  world.step(10);
  EXPECT_EQ(e->getPosition().y, 2.0f);
  hero->setPosition(Vector2D(29.5f, 8.5f));
  float y = 2.0f;
  int frames = 0;
  while (y < 6.0f && frames < 100) {
    world.step();
    ++frames;
    y = std::min(y + 8.0f * DT, 6.0f);
    ASSERT_EQ(e->getPosition().y, y) << frames;
    ASSERT_TRUE(e->getAnimation().isPlaying());
  }
  world.step();
  EXPECT_EQ(e->getPosition().y, 6.0f);  // 4 below the hang point
  EXPECT_FALSE(e->getAnimation().isPlaying());
  int shown = e->getFrame();
  world.step(7);
  EXPECT_EQ(e->getFrame(), shown);

  // The hero away: back up at 3 tiles a second.
  hero->setPosition(Vector2D(40.5f, 8.5f));
  world.step();
  EXPECT_EQ(e->getPosition().y, 6.0f - 3.0f * DT);
  EXPECT_TRUE(e->getAnimation().isPlaying());
  world.step(90);
  EXPECT_EQ(e->getPosition().y, 2.0f);
  EXPECT_FALSE(e->getAnimation().isPlaying());
}

TEST(SpiderGl, AnAttackWhileTouchingKillsItWhicheverWayTheHeroFaces) {
  for (bool mortal : {true, false}) {
    SCOPED_TRACE(mortal);
    EnemyWorld world(EnemyWorld::flatGround(60));
    PropertyMap properties = spiderProperties();
    if (!mortal) properties.erase("dieImage");
    Spider* e = spider(world, Vector2D(20.5f, 4.0f), properties);
    // Under it, facing left: the sword's box is to the left, the spider
    // comes down onto the hero's head.
    FighterPlayer* hero = world.fighter(20.7f, 10.0f);
    ASSERT_EQ(hero->getFacing(), -1);
    // Swinging the sword again and again while the spider comes down.
    for (int frame = 0; frame < 120 && !e->isDying() && hero->energy == 4; ++frame) {
      if (frame % 12 == 0) world.press(BUTTON_B);
      world.step();
      world.release(BUTTON_B);
    }
    if (!mortal) {
      EXPECT_EQ(hero->energy, 3);  // touching it only hurts
      EXPECT_FALSE(e->isDying());
      continue;
    }
    ASSERT_TRUE(e->isDying());
    EXPECT_EQ(hero->energy, 4);
    Vector2D box;
    Vector2D boxSize;
    ASSERT_TRUE(hero->getAttackBox(box, boxSize));
    EXPECT_LT(box.x, e->getPosition().x - 0.5f);  // the box is nowhere near it
    ASSERT_EQ(world.bursts.size(), 1u);
    EXPECT_EQ(world.bursts[0].position, e->getPosition());
    // It does not move while it dies, hanging below its position, then goes.
    float y = e->getPosition().y;
    world.step();
    EXPECT_EQ(e->getAnchor(), Vector2D(0.5f, 0.0f));
    int frames = world.stepUntil([&] { return !e->isActive(); }, 120);
    EXPECT_LT(frames, 120);
    EXPECT_EQ(e->getPosition().y, y);
    EXPECT_FALSE(e->isVisible());
  }
}

TEST(SpiderGl, ItsThreadStretchesFromTheHangPointToTheSpider) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  Spider* e = spider(world, Vector2D(20.5f, 2.0f), spiderProperties());
  world.env->setPosition(Vector2D(20.5f, 5.0f));
  world.step();
  QuadCapture capture;
  // At its hang point: no thread.
  const std::vector<RecordedQuad>& hanging = capture.draw([&] { e->draw(&world.level); });
  ASSERT_EQ(hanging.size(), 1u);

  world.fighter(22.5f, 10.0f);  // near: it drops
  world.step(15);
  float depth = e->getPosition().y - 2.0f;
  ASSERT_GT(depth, 1.0f);
  const std::vector<RecordedQuad>& quads = capture.draw([&] { e->draw(&world.level); });
  ASSERT_EQ(quads.size(), 2u);
  const RecordedQuad& thread = quads[0];
  const RecordedQuad& body = quads[1];
  // From the hang point's place in the view down (screen y from the top of
  // the 640-pixel area).
  EXPECT_EQ(thread.top, static_cast<int>(world.env->worldToView(Vector2D(20.5f, 2.0f)).y) + 320);
  EXPECT_NEAR(thread.bottom - thread.top, depth * 32.0f, 1.0f);
  EXPECT_EQ(thread.right - thread.left, body.right - body.left);  // as wide as the spider
  EXPECT_EQ(body.right - body.left, 48);
  EXPECT_EQ(thread.left, body.left);
}

TEST(SpiderGl, ItsRecordRoundTripsAndItsPicturesAreChecked) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  Spider* e = spider(world, Vector2D(20.5f, 2.0f), spiderProperties());
  world.fighter(21.5f, 10.0f);
  world.step(20);
  std::string bytes = record::save(e);
  EXPECT_EQ(bytes.size(), 42u);
  Spider copy(Vector2D(20.5f, 3.0f), Vector2D(1, 2), spiderProperties());
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPosition(), e->getPosition());
  EXPECT_EQ(record::save(&copy), bytes);
  record::putDouble(bytes, 8, std::nan(""));
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPosition().y, 2.0f);

  for (const char* missing : {"image", "threadImage"}) {
    LogCapture log;
    PropertyMap properties = spiderProperties();
    properties.erase(missing);
    Spider* none = spider(world, Vector2D(5.5f, 2.0f), properties);
    EXPECT_FALSE(none->isUsable());
    EXPECT_FALSE(none->isActive());
    EXPECT_TRUE(log.contains("[QUARVL]: Spider at (5.5, 3) needs a threadImage and an image; it is "
                             "left out of the level"));
  }
}
