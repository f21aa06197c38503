/*
 * Exercises the container that owns a level's objects, and the factory that turns a type name and
 * properties into one of them. Additions and removals are requests that wait until commit()
 * applies them, so the tests look at the live list before and after that call. Probe objects write
 * their names into a shared list when they are destroyed, which makes both the moment and the
 * order of deletion visible. The factory tests go through tables of type names, and count the live
 * objects after a commit to show that whatever was made had also been queued.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Core/ObjectRepository.h"
#include "Objects/Players/Player.h"
#include "support/DemoContent.h"
#include "support/GameArea.h"
#include "support/LogCapture.h"

namespace {

// Records its deletion, and can be collected under an id.
class Tracked : public GameObject {
 public:
  // Keeps a reference to the list, so the list must outlive the object. The tests declare it
  // before the repository, because locals are destroyed in reverse order and the repository's
  // destructor still writes to it.
  Tracked(std::vector<std::string>& deleted, const std::string& name, int32_t id = 0)
      : deleted(deleted), name(name), id(id) {}
  ~Tracked() override { deleted.push_back(name); }
  void update(float, LevelContext*) override {}
  int32_t persistentId() override { return id; }
  void setCollected() override { collected = true; }

  std::vector<std::string>& deleted;
  std::string name;
  int32_t id;
  bool collected = false;
};

// The cast is unchecked, so this may be used only on a repository that holds nothing but Tracked
// objects.
std::vector<std::string> names(const ObjectRepository& repository) {
  std::vector<std::string> result;
  for (int i = 0; i < repository.getCount(); ++i) {
    result.push_back(static_cast<Tracked*>(repository.getObject(i))->name);
  }
  return result;
}

}  // namespace

TEST(ObjectRepository, CommitRemovesFirstThenAppendsInRequestOrder) {
  GameArea area(960, 640);
  std::vector<std::string> deleted;
  ObjectRepository repository;
  Tracked* a = new Tracked(deleted, "a");
  Tracked* b = new Tracked(deleted, "b");
  Tracked* c = new Tracked(deleted, "c");
  repository.addObject(a);
  repository.addObject(b);
  repository.addObject(c);
  EXPECT_EQ(repository.getCount(), 0);  // not live before the commit
  repository.commit();
  EXPECT_EQ(names(repository), (std::vector<std::string>{"a", "b", "c"}));

  // One frame: a goes, d comes, b is asked to go twice.
  repository.removeObject(a);
  repository.addObject(new Tracked(deleted, "d"));
  repository.removeObject(b);
  repository.removeObject(b);
  // From a, b, c the commit takes out a and b, then appends d, which leaves c, d. The second
  // request for b must not delete it twice.
  repository.commit();
  EXPECT_EQ(names(repository), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b"}));

  // An object removed before it ever joined is deleted and never joins; one
  // the repository does not hold is left alone.
  Tracked* spent = new Tracked(deleted, "spent");
  // Lives on the stack, so a repository that deleted it on the unknown removal request would
  // corrupt memory. Its own destructor runs after the last check on the deletion list.
  Tracked stranger(deleted, "stranger");
  repository.addObject(spent);
  repository.removeObject(spent);
  repository.removeObject(&stranger);
  repository.commit();
  EXPECT_EQ(names(repository), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "spent"}));

  repository.switchObjects(0, 1);
  EXPECT_EQ(names(repository), (std::vector<std::string>{"d", "c"}));
}

TEST(ObjectRepository, DeletesLiveAndWaitingObjectsWithIt) {
  GameArea area(960, 640);
  std::vector<std::string> deleted;
  {
    // The inner scope ends the repository's life while the deletion list still exists to be
    // checked.
    ObjectRepository repository;
    repository.addObject(new Tracked(deleted, "live"));
    repository.commit();
    repository.addObject(new Tracked(deleted, "waiting"));
  }
  EXPECT_EQ(deleted, (std::vector<std::string>{"live", "waiting"}));
}

// With two objects the valid indexes are 0 and 1. The calls try equal indexes, one past the end
// and a negative one, and all three must fail the same check.
TEST(ObjectRepositoryDeathTest, SwitchingAnObjectWithItselfOrOutsideStops) {
  GameArea area(960, 640);
  std::vector<std::string> deleted;
  ObjectRepository repository;
  repository.addObject(new Tracked(deleted, "a"));
  repository.addObject(new Tracked(deleted, "b"));
  repository.commit();
  const char* message =
      "\\(i != j && i >= 0 && i < this->objects.size\\(\\) && j >= 0 && j < "
      "this->objects.size\\(\\)\\), function switchObjects, file .*ObjectRepository\\.cpp";
  EXPECT_DEATH(repository.switchObjects(1, 1), message);
  EXPECT_DEATH(repository.switchObjects(0, 2), message);
  EXPECT_DEATH(repository.switchObjects(-1, 0), message);
}

TEST(ObjectRepository, CollectedIdsPutTheirObjectsIntoTheTakenState) {
  GameArea area(960, 640);
  std::vector<std::string> deleted;
  ObjectRepository repository;
  Tracked* coin = new Tracked(deleted, "coin", 17);
  Tracked* other = new Tracked(deleted, "other", 18);
  Tracked* plain = new Tracked(deleted, "plain", 0);
  repository.addObject(coin);
  repository.addObject(other);
  repository.addObject(plain);
  repository.commit();
  // 17 matches the coin, 99 matches no object and must do no harm, and 0 equals the id of the
  // plain object but must not collect it. 18 is absent from the set, so the other object stays as
  // it was.
  repository.applyCollectedItems({17, 0, 99});
  EXPECT_TRUE(coin->collected);
  EXPECT_FALSE(other->collected);
  EXPECT_FALSE(plain->collected);  // id 0 is never collectable
  EXPECT_EQ(repository.getCount(), 3);  // they stay in the level
}

// The position passed in is the rectangle's centre and y grows downwards. For centre y 4 and
// height 1 the bottom edge is 4 + 0.5 = 4.5 and the top edge is 4 - 0.5 = 3.5. Type names are
// matched with their case, so "WalkingEnemy" makes nothing.
TEST(ObjectFactory, TypesMakeTheirClassesAndUnknownTypesAreSkipped) {
  GameArea area(960, 640);
  ObjectRepository repository;
  // Enemies without their pictures are made, and left out of the level.
  struct Case {
    const char* type;
    int kind;  // -1: nothing made
    Vector2D position;
  } cases[] = {
      {"walkingEnemy", 8, {3, 4}},
      {"flyingEnemy", 26, {3, 4}},
      {"stationaryEnemy", 30, {3, 4}},
      {"jumpingEnemy", 28, {3, 4}},
      {"groundArrow", 27, {3, 4.5f}},  // sunk: the rectangle's bottom edge
      {"spider", 29, {3, 3.5f}},       // hanging from the rectangle's top edge
      {"WalkingEnemy", -1, {}},
      {"", -1, {}},
      {"noSuchThing", -1, {}},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's message from satisfying this one.
    LogCapture log;
    PropertyMap properties{{"type", c.type}};
    GameObject* made = repository.createObject(Vector2D(3, 4), Vector2D(2, 1), properties);
    if (c.kind < 0) {
      EXPECT_EQ(made, nullptr) << c.type;
      EXPECT_TRUE(log.contains(std::string("[QUARVL]: Unknown object type \"") + c.type +
                               "\", skipped"))
          << c.type;
      continue;
    }
    ASSERT_NE(made, nullptr) << c.type;
    EXPECT_EQ(made->getKind(), c.kind) << c.type;
    EXPECT_EQ(made->getPosition(), c.position) << c.type;
  }
  PropertyMap noType;
  EXPECT_EQ(repository.createObject(Vector2D(), Vector2D(), noType), nullptr);
  // createObject() queues what it makes, so nothing is live until the commit. The six known types
  // then join, and the rejected ones leave no trace.
  EXPECT_EQ(repository.getCount(), 0);
  repository.commit();
  EXPECT_EQ(repository.getCount(), 6);
}

// Enemies that load their pictures and sounds, with the demo content's.
TEST(ObjectFactoryGl, EnemiesWithPicturesMakeTheirClasses) {
  GameArea area(960, 640);
  DemoContent content;
  ObjectRepository repository;
  struct Case {
    const char* type;
    int kind;
    PropertyMap properties;
  } cases[] = {
      {"arrowThrower", 20, {{"image", "enemies/arrow.png"}}},
      {"arrowMan", 21, {{"image", "enemies/archer.png"}, {"arrowImage", "enemies/arrow.png"}}},
      {"fire", 25, {}},
      {"fallingBlock", 24, {{"image", "enemies/falling_block.png"}}},
      {"bouncingObjectSource", 23, {{"image", "enemies/boulder.png"}}},
  };
  for (Case& c : cases) {
    // The type is written into the case's own map, which is why the loop takes its cases by
    // non-const reference.
    c.properties["type"] = c.type;
    GameObject* made = repository.createObject(Vector2D(3, 4), Vector2D(2, 1), c.properties);
    ASSERT_NE(made, nullptr) << c.type;
    EXPECT_EQ(made->getKind(), c.kind) << c.type;
  }
  repository.commit();
  EXPECT_EQ(repository.getCount(), 5);
}

// Only the exact text "true" puts a hero in play; "True", "yes" and a missing property leave it
// switched out. The player type is matched with its case too, and an unknown one yields null.
TEST(ObjectFactoryGl, PlayersByPlayerTypeStartSwitchedOutUnlessActiveIsTrue) {
  GameArea area(960, 640);
  DemoContent content;
  ObjectRepository repository;
  struct Case {
    const char* playerType;
    const char* active;  // null: no property
    bool made, fighter, switchedOut;
  } cases[] = {
      {"fighter", "true", true, true, false},  {"magician", "true", true, false, false},
      {"fighter", nullptr, true, true, true},  {"magician", "True", true, false, true},
      {"fighter", "yes", true, true, true},    {"Fighter", "true", false, false, false},
      {"", "true", false, false, false},
  };
  for (const Case& c : cases) {
    PropertyMap properties{{"type", "player"}, {"playerType", c.playerType}};
    if (c.active) properties["active"] = c.active;
    Player* hero = static_cast<Player*>(
        repository.createObject(Vector2D(5, 6), Vector2D(1, 2), properties));
    ASSERT_EQ(hero != nullptr, c.made) << c.playerType << " " << (c.active ? c.active : "-");
    if (!hero) continue;
    EXPECT_TRUE(hero->isKind(1));
    EXPECT_EQ(hero->isFighter(), c.fighter);
    EXPECT_EQ(hero->isMagician(), !c.fighter);
    EXPECT_EQ(hero->isSwitchedOut(), c.switchedOut) << c.playerType << " " << c.active;
    // Being switched out is separate from being inactive: a hero waiting for its turn still counts
    // as active.
    EXPECT_TRUE(hero->isActive());
    EXPECT_EQ(hero->getPosition(), Vector2D(5, 6));
    EXPECT_EQ(hero->peakJumpAcceleration, -90.0f);
  }
}
