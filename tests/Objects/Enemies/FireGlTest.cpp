// Fire on a small map: its rectangle, its spark emitters, the hit on a hero
// on it or just above it, and its row of flames drawn into a real batch.
#include <gtest/gtest.h>

#include <vector>

#include "Graphics/OpenGL/TextureManager.h"
#include "Objects/Enemies/Fire.h"
#include "support/EnemyWorld.h"

namespace {

struct Flame {
  int x, y, width, height;
  int frame;
};

// The quads one draw of the fire puts into the batch, as flames of the
// 4 x 2 sheet of 64-pixel frames.
std::vector<Flame> drawnFlames(Fire* fire, LevelContext* level) {
  std::vector<Flame> flames;
  TextureManager* batch = TextureManager::instance();
  batch->setFlushObserver([&](unsigned int, const BatchVertex* v, int count, bool) {
    for (int i = 0; i + 5 < count; i += 6) {
      const BatchVertex& br = v[i + 1];
      const BatchVertex& tl = v[i + 2];
      int column = tl.s / (65536 / 4);
      int row = tl.t / (65536 / 2);
      flames.push_back(Flame{tl.x, tl.y, br.x - tl.x, br.y - tl.y, column + 4 * row});
    }
  });
  batch->begin(true);
  fire->draw(level);
  batch->end();
  batch->setFlushObserver(nullptr);
  return flames;
}

}  // namespace

TEST(FireGl, ARectangleOfWholeTilesWithOneSparkEmitterEachStartedInItsFirstUpdate) {
  EnemyWorld world(EnemyWorld::flatGround(40));
  Fire* fire = world.add(new Fire(Vector2D(10.0f, 10.5f), Vector2D(3.9f, 1.0f)));
  EXPECT_EQ(fire->getKind(), 25);
  EXPECT_EQ(fire->getPosition(), Vector2D(8.05f, 10.0f));
  EXPECT_EQ(fire->getSize(), Vector2D(3.9f, 1.0f));
  EXPECT_EQ(fire->getAnchor(), Vector2D(0, 0));
  EXPECT_EQ(fire->getColumns(), 3);
  ASSERT_EQ(fire->getStartFrames().size(), 3u);
  for (int start : fire->getStartFrames()) {
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 8);
  }
  EXPECT_EQ(fire->savedValueCount(), 0);

  world.step();
  ASSERT_EQ(world.bursts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(world.bursts[static_cast<size_t>(i)].position, Vector2D(8.05f + static_cast<float>(i), 9.0f));
    EXPECT_EQ(world.bursts[static_cast<size_t>(i)].particles, 3);  // preset 11
  }
  world.step(30);
  EXPECT_EQ(world.bursts.size(), 3u);

  // A fire one tile wide: one emitter, no flame.
  Fire* narrow = world.add(new Fire(Vector2D(20.5f, 10.5f), Vector2D(1, 1)));
  world.step();
  EXPECT_EQ(world.bursts.size(), 4u);
  EXPECT_TRUE(drawnFlames(narrow, &world.level).empty());
}

TEST(FireGl, HitsAHeroOnItOrUpToHalfATileAboveButNotBesideIt) {
  const struct {
    float x;
    float feet;
    bool hit;
  } cases[] = {
      {10.0f, 10.0f, true},   // standing on the burning ground
      {10.0f, 9.6f, true},    // a little above it
      {10.0f, 9.4f, false},   // more than half a tile above
      {8.5f, 10.0f, true},    // its toes over the left end
      {7.4f, 10.0f, false},   // beside it
      {13.4f, 10.0f, false},
  };
  for (const auto& c : cases) {
    EnemyWorld world(EnemyWorld::flatGround(40));
    FighterPlayer* hero = world.fighter(c.x, 10.0f);
    Fire* fire = world.add(new Fire(Vector2D(10.0f, 10.5f), Vector2D(4, 1)));
    hero->setPosition(Vector2D(c.x, c.feet - 1.5f));
    fire->update(EnemyWorld::DT, &world.level);
    EXPECT_EQ(hero->energy, c.hit ? 3 : 4) << c.x << "," << c.feet;
  }
}

TEST(FireGl, DrawsOneFlameFewerThanItsTilesEachAtItsOwnPointOfTheAnimation) {
  // A map larger than the view, so that the camera shows what it is set to.
  std::vector<std::string> rows(40, std::string(120, '.'));
  EnemyWorld world(rows);
  world.env->setPosition(Vector2D(20, 15));
  Fire* fire = world.add(new Fire(Vector2D(10.0f, 10.5f), Vector2D(4, 1)));
  world.step(7);
  int k = fire->getAnimation().getFrameIndex();
  EXPECT_EQ(k, 1);  // 12 frames per second: one step after 5 updates

  std::vector<Flame> flames = drawnFlames(fire, &world.level);
  ASSERT_EQ(flames.size(), 3u);
  for (size_t i = 0; i < flames.size(); ++i) {
    // Two tiles square, standing on the fire's top edge (y 10), a tile apart
    // from x 8: 12 and 7 tiles up and left of the view centre (20, 15).
    EXPECT_EQ(flames[i].x, 480 + (8 + static_cast<int>(i) - 20) * 32);
    EXPECT_EQ(flames[i].y, 320 - 7 * 32);
    EXPECT_EQ(flames[i].width, 64);
    EXPECT_EQ(flames[i].height, 64);
    EXPECT_EQ(flames[i].frame, (k + fire->getStartFrames()[i]) % 8) << i;
  }
  EXPECT_EQ(fire->getAnimation().getFrameIndex(), k);

  // The strip wholly outside the view draws nothing.
  world.env->setPosition(Vector2D(100, 15));
  EXPECT_TRUE(drawnFlames(fire, &world.level).empty());
}
