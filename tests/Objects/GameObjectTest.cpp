#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/Map.h"
#include "Objects/Enemy.h"
#include "support/GameArea.h"

namespace {

class Thing : public GameObject {
 public:
  explicit Thing(int k = 0) { kind = k; }
  void update(float, LevelContext*) override {}
};

}  // namespace

TEST(GameObject, PersistentIdFromThePositionBytes) {
  EXPECT_EQ(GameObject::positionId("ScoreObject ", Vector2D(3.0f, 5.0f)), -595205772);
  struct Same {
    Vector2D a, b;
  } same[] = {
      {{12.5f, 7.0f}, {12.9f, 7.9f}},  // truncation
      {{-0.5f, 3.0f}, {0.0f, 3.0f}},   // toward zero
      {{3.0f, 5.0f}, {259.0f, 5.0f}},  // only the low byte: positions 256 apart share an id
      {{3.0f, 5.0f}, {-253.0f, 261.0f}},
  };
  for (const Same& s : same) {
    EXPECT_EQ(GameObject::positionId("ScoreObject ", s.a), GameObject::positionId("ScoreObject ", s.b))
        << s.a.x << "," << s.a.y << " and " << s.b.x << "," << s.b.y;
  }
  EXPECT_NE(GameObject::positionId("ScoreObject ", Vector2D(3, 5)),
            GameObject::positionId("SmashableObject ", Vector2D(3, 5)));
  EXPECT_NE(GameObject::positionId("ScoreObject ", Vector2D(3, 5)),
            GameObject::positionId("ScoreObject ", Vector2D(5, 3)));
  // Bytes of 128 and more count as negative; far-off or broken positions do not overflow.
  EXPECT_NE(GameObject::positionId("ScoreObject ", Vector2D(200, 5)), 0);
  GameObject::positionId("ScoreObject ", Vector2D(1e30f, -1e30f));
  GameObject::positionId("ScoreObject ", Vector2D(NAN, 0));
}

TEST(GameObject, StartsWithTheBaseDefaults) {
  GameArea area(960, 640);
  Thing thing;
  EXPECT_EQ(thing.getKind(), 0);
  EXPECT_EQ(thing.getSize(), Vector2D(1, 1));
  EXPECT_EQ(thing.getAnchor(), Vector2D(0.5f, 0.5f));
  EXPECT_EQ(thing.getImage(), nullptr);
  EXPECT_TRUE(thing.isActive() && thing.isVisible() && thing.isNear());
  EXPECT_EQ(thing.getColour(), 0xFFFFFFFFu);
  EXPECT_EQ(thing.getViewSize(), Vector2D(960, 640));
  EXPECT_EQ(thing.persistentId(), 0);
  EXPECT_EQ(thing.savedValueCount(), 0);

  Enemy enemy;
  EXPECT_TRUE(enemy.isKind(7));
  enemy.update(1.0f, nullptr);

  // Without an image nothing is drawn, whatever the level.
  LevelContext level;
  thing.draw(&level);
  thing.draw(nullptr);
}

TEST(GameObjectDeathTest, SavingAClassWithoutSavedValuesStops) {
  GameArea area(960, 640);
  Thing thing;
  std::stringstream stream;
  EXPECT_DEATH(thing.saveState(stream), "\\(false\\), function saveState, file .*GameObject\\.cpp");
  EXPECT_DEATH(thing.loadState(stream), "\\(false\\), function loadState, file .*GameObject\\.cpp");
}

TEST(GameObject, IsOutsideViewAtTheEdgesOfTheGameArea) {
  GameArea area(960, 640);
  Thing thing;
  struct Case {
    Vector2D position, size, anchor;
    bool outside;
  } cases[] = {
      {{511, 0}, {64, 64}, {0.5f, 0.5f}, false},
      {{512, 0}, {64, 64}, {0.5f, 0.5f}, true},    // left edge exactly at +W/2
      {{-512, 0}, {64, 64}, {0.5f, 0.5f}, false},  // right edge exactly at -W/2
      {{-513, 0}, {64, 64}, {0.5f, 0.5f}, true},
      {{0, 352}, {64, 64}, {0.5f, 0.5f}, true},
      {{0, -352}, {64, 64}, {0.5f, 0.5f}, false},
      {{0, -353}, {64, 64}, {0.5f, 0.5f}, true},
      // Mirrored sprites are culled with the anchor mirrored too.
      {{500, 0}, {64, 64}, {0.2f, 0.5f}, true},
      {{500, 0}, {-64, 64}, {0.2f, 0.5f}, false},
      {{532, 0}, {-64, 64}, {0.2f, 0.5f}, true},
      {{0, -330}, {64, -64}, {0.5f, 0.0f}, true},
      {{0, -330}, {64, 64}, {0.5f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thing.isOutsideView(c.position, c.size, c.anchor), c.outside)
        << c.position.x << "," << c.position.y << " size " << c.size.x << "," << c.size.y;
  }
}

TEST(GameObject, NearFlagReachesThreeQuartersOfTheViewDiagonal) {
  GameArea area(512, 384);  // 16 x 12 tiles of 32: the near distance is 0.75 x 20 = 15 tiles
  Environment env(new Map(200, 200), 32, 32);
  env.setPosition(Vector2D(100, 100));
  struct Case {
    int kind;
    float distance;
    bool near;
  } cases[] = {
      {0, 14.99f, true}, {0, 15.0f, false},  // the comparison is strict
      {1, 14.99f, true}, {7, 15.0f, false},
      {8, 29.99f, true}, {8, 30.0f, false},  // walking enemies, fire and flying enemies: twice
      {25, 29.99f, true}, {26, 30.0f, false},
      {38, 44.99f, true}, {38, 45.0f, false},  // sound sources: three times
  };
  for (const Case& c : cases) {
    Thing thing(c.kind);
    thing.setPosition(Vector2D(100, 100 + c.distance));
    thing.updateNearFlag(&env);
    EXPECT_EQ(thing.isNear(), c.near) << "kind " << c.kind << " at " << c.distance;
  }
  // A level with smaller tiles shows more of itself, and wakes as much.
  Environment small(new Map(200, 200), 16, 16);
  small.setPosition(Vector2D(100, 100));
  Thing thing;
  thing.setPosition(Vector2D(100, 129));
  thing.updateNearFlag(&small);
  EXPECT_TRUE(thing.isNear());
  thing.updateNearFlag(&env);
  EXPECT_FALSE(thing.isNear());
}
