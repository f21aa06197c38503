// Guards: the area they keep solid, one block message per approach, the
// thank-you once the registry holds their keys (which stay), their
// pictures and mirroring, and a paid guard across a saved level.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Graphics/FrameList.h"
#include "Objects/Others/Guard.h"
#include "support/StandInWorld.h"

namespace {

PropertyMap guardProperties(const PropertyMap& more = {}) {
  PropertyMap p = {{"image", "objects/guard.png"}, {"blockImage", "objects/guard_block.png"}};
  for (const auto& entry : more) p[entry.first] = entry.second;
  return p;
}

// An area one column wide over rows 7 to 9 of column 10; its centre is (10.5, 8.5).
Guard* makeGuard(const PropertyMap& more = {}) {
  return new Guard(Vector2D(10.5f, 8.5f), Vector2D(1, 3), guardProperties(more));
}

std::string areaFlags(const StandInWorld& world) {
  return world.flagRow(7, 10, 10) + world.flagRow(8, 10, 10) + world.flagRow(9, 10, 10);
}

const Vector2D FAR_AWAY(3, 8.5f);
// Within half the area's width and the hero's width (0.5 + 2) of its centre.
const Vector2D NEAR(8.2f, 8.5f);

}  // namespace

TEST(GuardGl, BlocksOncePerApproachAndThanksTheHeroWithTheKeys) {
  StandInWorld world;
  std::unique_ptr<Guard> guard(makeGuard({{"key", "coin,coin"}}));
  world.hero->setPosition(FAR_AWAY);
  world.step(guard.get());
  EXPECT_EQ(areaFlags(world), "111");
  EXPECT_EQ(guard->getPosition(), Vector2D(10.5f, 8.5f));  // centred, standing on the area's bottom
  EXPECT_TRUE(world.level.getSpeechText().empty());

  // Near without the keys: the block message once, then the blocking holds.
  world.level.addKeys("coin");
  world.hero->setPosition(NEAR);
  world.step(guard.get());
  EXPECT_EQ(world.level.getSpeechText(), "Pay up!");
  EXPECT_EQ(world.level.getSpeechPosition(), Vector2D(10.5f, 7.0f));
  EXPECT_EQ(world.level.getSpeechDuration(), 0.0f);
  EXPECT_FALSE(world.level.isSpeechInScreenSpace());
  EXPECT_EQ(guard->getAnimation().getCurrentSequenceIndex(), guard->getBlockSequence());
  world.step(guard.get(), 30);
  EXPECT_TRUE(world.level.getSpeechText().empty());

  // Away and back: said again.
  world.hero->setPosition(FAR_AWAY);
  world.step(guard.get());
  EXPECT_EQ(guard->getAnimation().getCurrentSequenceIndex(), guard->getIdleSequence());
  world.hero->setPosition(NEAR);
  world.step(guard.get());
  EXPECT_EQ(world.level.getSpeechText(), "Pay up!");

  // The second coin: thanks, the area free for good, both coins kept.
  world.level.addKeys("coin");
  world.step(guard.get());
  EXPECT_EQ(world.level.getSpeechText(), "Thank you...");
  EXPECT_TRUE(guard->isPaid());
  EXPECT_EQ(areaFlags(world), "000");
  EXPECT_EQ(world.level.getKeyRegistry().count("coin"), 2);
  world.step(guard.get(), 10);
  EXPECT_EQ(areaFlags(world), "000");
  EXPECT_TRUE(world.level.getSpeechText().empty());
}

TEST(GuardGl, ChangesItsAreaOnlyFromAFreeOrSolidCorner) {
  // A ladder in the corner: the level drew something else there; left alone.
  std::vector<std::string> rows = StandInWorld::openRows();
  rows[7][10] = 'H';
  StandInWorld world(rows);
  std::unique_ptr<Guard> guard(makeGuard());
  world.hero->setPosition(FAR_AWAY);
  world.step(guard.get());
  EXPECT_EQ(areaFlags(world), "200");
}

TEST(GuardGl, SpeaksInPicturesAndFacesWhereItIsTold) {
  StandInWorld world;
  std::unique_ptr<Guard> guard(makeGuard({{"blockMessageImage", "objects/coin_bubble.png"},
                                           {"thankyouMessage", "Pass."}, {"key", "coin"}}));
  EXPECT_TRUE(guard->getBlockMessage().empty());
  ASSERT_NE(guard->getBlockMessageImage(), nullptr);
  world.hero->setPosition(NEAR);
  world.step(guard.get());
  EXPECT_EQ(world.level.getSpeechObject(), guard->getBlockMessageImage());
  EXPECT_EQ(world.level.getSpeechDuration(), 2.0f);
  world.level.addKeys("coin");
  world.step(guard.get());
  EXPECT_EQ(world.level.getSpeechText(), "Pass.");

  struct Case {
    PropertyMap direction;
    bool mirrored;
  } cases[] = {{{{"direction", "left"}}, true}, {{{"direction", "right"}}, false}, {{}, false}};
  for (const Case& c : cases) {
    std::unique_ptr<Guard> g(makeGuard(c.direction));
    world.step(g.get());
    EXPECT_EQ(g->getSize().x < 0.0f, c.mirrored);
    EXPECT_EQ(std::abs(g->getSize().x), 2.0f);
  }
  // Without "key" the first approach lets the hero through.
  std::unique_ptr<Guard> free(makeGuard());
  world.step(free.get());
  EXPECT_TRUE(free->isPaid());
}

TEST(GuardGl, APaidGuardFreesTheFreshMapAfterALoad) {
  std::string paid;
  {
    StandInWorld world;
    std::unique_ptr<Guard> guard(makeGuard());
    world.hero->setPosition(NEAR);
    world.step(guard.get());
    std::ostringstream out;
    guard->saveState(out);
    paid = out.str();
  }
  EXPECT_EQ(paid, std::string(1, '\1'));

  StandInWorld world;
  std::unique_ptr<Guard> guard(makeGuard({{"key", "coin"}}));
  world.hero->setPosition(NEAR);
  world.step(guard.get());  // the level's first frame: solid, the hero blocked
  EXPECT_EQ(areaFlags(world), "111");
  std::istringstream in(paid);
  guard->loadState(in);
  world.step(guard.get());
  EXPECT_EQ(areaFlags(world), "000");
  EXPECT_TRUE(world.level.getSpeechText().empty());
}
