// The world objects with the real heroes: the fighter's charged dash breaks
// a cracked wall and a short one does not, a hero dropped onto a spring with
// the jump button held is thrown up through a cracked ceiling, only the
// magician's casts smash a jar, and its magic upward strikes an orb.
#include <gtest/gtest.h>

#include <memory>

#include "Core/Map.h"
#include "Objects/Others/FakeWall.h"
#include "Objects/Others/JumpDevice.h"
#include "Objects/Others/MagicCheck.h"
#include "Objects/Others/SmashableObject.h"
#include "support/HeroWorld.h"

namespace {

// Open ground (rows 10 and 11) with a wall of columns 20 and 21 over rows
// 7 to 9, and a ceiling over columns 30 to 32 at row 4; their second flags
// layer is free.
std::vector<std::string> rows() {
  std::vector<std::string> r = HeroWorld::flatGround(60);
  for (int row = 7; row <= 9; ++row) r[static_cast<size_t>(row)].replace(20, 2, "##");
  r[4].replace(30, 3, "###");
  return r;
}

void freeSecondFlags(HeroWorld& world) {
  Map* map = world.env->getMap();
  map->setFlags2Array(new int32_t[static_cast<size_t>(map->getWidth() * map->getHeight())]());
}

// Frames of the heroes and of one object after them, as the level runs them.
void run(HeroWorld& world, GameObject* object, int frames) {
  for (int i = 0; i < frames; ++i) {
    world.step();
    object->update(HeroWorld::DT, &world.level);
  }
}

}  // namespace

TEST(WorldObjectsHeroesGl, OnlyAStrongDashBreaksACrackedWall) {
  struct Case {
    int heldFrames;
    bool breaks;
  } cases[] = {{95, true}, {30, false}};
  for (const Case& c : cases) {
    HeroWorld world(rows());
    freeSecondFlags(world);
    FighterPlayer* hero = world.fighter(16.5f, 10.0f);
    std::unique_ptr<FakeWall> wall(new FakeWall(Vector2D(21, 8.5f), Vector2D(2, 3), {{"direction", "right"}}));
    world.press(BUTTON_RIGHT);
    run(world, wall.get(), 5);
    world.release(BUTTON_RIGHT);
    world.press(BUTTON_B);
    run(world, wall.get(), c.heldFrames);
    world.release(BUTTON_B);
    run(world, wall.get(), 60);
    EXPECT_EQ(wall->getBreakTime() >= 0.0f, c.breaks) << c.heldFrames;
    EXPECT_EQ(world.env->getFlags(20, 8), c.breaks ? FLAG_FREE : FLAG_SOLID);
    (void)hero;
  }
}

TEST(WorldObjectsHeroesGl, ASpringThrowsTheHeroUpThroughACrackedCeiling) {
  HeroWorld world(rows());
  freeSecondFlags(world);
  // Dropped from above onto a spring of one tile on the ground at column 31
  // (a hero's collision box ends half a tile above its feet).
  FighterPlayer* hero = world.fighter(31.5f, 8.0f);
  std::unique_ptr<JumpDevice> spring(new JumpDevice(Vector2D(31.5f, 9.5f), Vector2D(1, 1), {}));
  std::unique_ptr<FakeWall> ceiling(new FakeWall(Vector2D(31.5f, 4.5f), Vector2D(3, 1), {{"direction", "up"}}));
  world.press(BUTTON_A);
  bool thrown = false;
  for (int i = 0; i < 90 && ceiling->getBreakTime() < 0.0f; ++i) {
    world.step();
    spring->update(HeroWorld::DT, &world.level);
    ceiling->update(HeroWorld::DT, &world.level);
    thrown = thrown || hero->getVelocity().y <= -20.0f;
  }
  EXPECT_TRUE(thrown);
  EXPECT_GE(ceiling->getBreakTime(), 0.0f);
  run(world, ceiling.get(), 10);
  EXPECT_EQ(world.env->getFlags(31, 4), FLAG_FREE);
}

namespace {

// A tap of B and the frames of its cast.
void cast(HeroWorld& world, GameObject* object) {
  world.press(BUTTON_B);
  run(world, object, 3);
  world.release(BUTTON_B);
  run(world, object, 40);
}

}  // namespace

TEST(WorldObjectsHeroesGl, OnlyTheMagiciansCastsSmashAJar) {
  for (bool magician : {false, true}) {
    HeroWorld world(HeroWorld::flatGround(60));
    Player* hero = magician ? static_cast<Player*>(world.magician(20.5f, 10.0f))
                            : static_cast<Player*>(world.fighter(20.5f, 10.0f));
    world.step();
    // Just ahead of the hero, standing on the ground.
    float ahead = static_cast<float>(hero->getFacing()) * 0.9f;
    SmashableObject jar(Vector2D(hero->getPosition().x + ahead, 9.0f), Vector2D(1, 2),
                        {{"image", "objects/jar.png"}, {"strength", "2"}});
    run(world, &jar, 1);
    cast(world, &jar);
    cast(world, &jar);
    EXPECT_EQ(jar.isSmashed(), magician);
    EXPECT_EQ(jar.getHits(), magician ? 2.0f : 0.0f);
  }
}

TEST(WorldObjectsHeroesGl, TheMagicUpwardStrikesAnOrbAbove) {
  HeroWorld world(HeroWorld::flatGround(60));
  MagicianPlayer* hero = world.magician(20.5f, 10.0f);
  world.step();
  // Where the magic upward reaches: a quarter of the sprite ahead, a sprite above.
  Vector2D above = hero->getPosition() + Vector2D(0.25f * hero->getSize().x, -hero->getSize().y);
  MagicCheck orb(above, {{"image", "objects/magic_orb.png"}, {"name", "checkPoint"}});
  int triggers = 0;
  world.press(BUTTON_UP);
  world.press(BUTTON_B);
  for (int i = 0; i < 3; ++i) {
    world.step();
    orb.update(HeroWorld::DT, &world.level);
  }
  world.release(BUTTON_B);  // up still held as the cast starts
  for (int i = 0; i < 40; ++i) {
    world.level.resetFrame();
    world.step();
    orb.update(HeroWorld::DT, &world.level);
    triggers += world.level.getTrigger() == orb.getProperties();
  }
  EXPECT_EQ(triggers, 1);
}
