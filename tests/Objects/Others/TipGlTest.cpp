// Tips: the HUD tip asked for during each visit, the image tip shown only
// in range, the two kinds of range, the "store" tip without shops, and a
// tip switched off by its key, also across a saved level.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Core/Animation.h"
#include "Objects/Others/Tip.h"
#include "Shell/Game.h"
#include "support/StandInWorld.h"

namespace {

// A rectangle of 4 x 2 tiles about (10, 8).
Tip* makeTip(const PropertyMap& properties) { return new Tip(Vector2D(10, 8), Vector2D(4, 2), properties); }

// Frames of half a second in which the tip is asked for.
int requests(StandInWorld& world, Tip* tip, int frames) {
  int n = 0;
  for (int i = 0; i < frames; ++i) {
    world.step(tip, 1, 0.5f);
    if (!world.level.getTipName().empty()) {
      EXPECT_EQ(world.level.getTipDuration(), 0.5f);
      ++n;
    }
  }
  return n;
}

}  // namespace

TEST(TipGl, AHudTipIsAskedForDuringEachVisit) {
  StandInWorld world;
  std::unique_ptr<Tip> tip(makeTip({{"hudTip", "tipJump"}}));
  EXPECT_EQ(tip->getKind(), 11);
  EXPECT_FALSE(tip->isVisible());
  world.hero->setPosition(Vector2D(10, 8));
  EXPECT_EQ(requests(world, tip.get(), 20), 9);  // 0.5 to 4.5 s of the 5
  EXPECT_EQ(world.level.getTipName(), "");
  world.hero->setPosition(Vector2D(20, 8));
  EXPECT_EQ(requests(world, tip.get(), 2), 0);
  world.hero->setPosition(Vector2D(10, 8));
  EXPECT_EQ(requests(world, tip.get(), 3), 3);
  EXPECT_EQ(world.level.getTipName(), "tipJump");

  // "store" only while the game has its shops.
  bool shops = Game::instance()->shopsEnabled;
  std::unique_ptr<Tip> store(makeTip({{"hudTip", "store"}, {"messageTime", "2"}}));
  Game::instance()->shopsEnabled = false;
  EXPECT_EQ(requests(world, store.get(), 4), 0);
  Game::instance()->shopsEnabled = true;
  EXPECT_EQ(requests(world, store.get(), 6), 3);
  Game::instance()->shopsEnabled = shops;
}

TEST(TipGl, RangeIsTheLevelsRectangleOrADistance) {
  StandInWorld world;
  // The hero's sprite box (2 x 3 about its position) must overlap the
  // rectangle, also after the image tip fitted its size to its picture.
  std::unique_ptr<Tip> image(makeTip({{"image", "objects/tip_arrow.png"}}));
  world.hero->setPosition(Vector2D(12.9f, 8));
  world.step(image.get());
  EXPECT_TRUE(image->isVisible());
  EXPECT_EQ(image->getSize(), Vector2D(1.0f, 1.5f));  // the arrow's 32 x 48 pixels
  world.step(image.get());
  EXPECT_TRUE(image->isVisible());
  world.hero->setPosition(Vector2D(12.9f, 10.4f));
  world.step(image.get());
  EXPECT_TRUE(image->isVisible());
  world.hero->setPosition(Vector2D(12.9f, 10.5f));
  world.step(image.get());
  EXPECT_FALSE(image->isVisible());

  struct Case {
    float dx;
    bool near;
  } cases[] = {{3.0f, true}, {-3.0f, true}, {3.01f, false}};
  for (const Case& c : cases) {
    std::unique_ptr<Tip> aware(makeTip({{"hudTip", "tipAction"}, {"locationAware", "true"}}));
    world.hero->setPosition(Vector2D(10.0f + c.dx, 8.0f));
    world.step(aware.get());
    EXPECT_EQ(!world.level.getTipName().empty(), c.near) << c.dx;
  }
}

TEST(TipGl, AnImageTipRunsOnlyInRange) {
  StandInWorld world;
  std::unique_ptr<Tip> tip(makeTip({{"image", "objects/tip_arrow.png"}, {"locationAware", "true"},
                                    {"locationDistance", "2"}}));
  world.hero->setPosition(Vector2D(10, 8));
  world.step(tip.get(), 10);
  EXPECT_TRUE(tip->isVisible());
  int step = tip->getAnimation()->getFrameIndex();
  EXPECT_GT(step, 0);
  world.hero->setPosition(Vector2D(15, 8));
  world.step(tip.get(), 10);
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(tip->getAnimation()->getFrameIndex(), step);
}

TEST(TipGl, ItsKeySwitchesItOffForGood) {
  StandInWorld world;
  std::unique_ptr<Tip> tip(makeTip({{"image", "objects/tip_arrow.png"}, {"disableKey", "gold"}}));
  world.hero->setPosition(Vector2D(10, 8));
  world.step(tip.get());
  EXPECT_TRUE(tip->isVisible());
  world.level.addKeys("gold");
  world.step(tip.get());
  EXPECT_FALSE(tip->isEnabled());
  EXPECT_FALSE(tip->isVisible());
  world.level.useKeys("gold");
  world.step(tip.get(), 3);
  EXPECT_FALSE(tip->isVisible());

  // Saved and restored: still off. An image tip writes its animation too.
  std::ostringstream out;
  tip->saveState(out);
  EXPECT_EQ(out.str().size(), 27u);
  std::unique_ptr<Tip> again(makeTip({{"image", "objects/tip_arrow.png"}, {"disableKey", "gold"}}));
  std::istringstream in(out.str());
  again->loadState(in);
  world.step(again.get(), 3);
  EXPECT_FALSE(again->isVisible());
  EXPECT_FALSE(again->isEnabled());

  // A HUD tip writes its three flags only; a tip without a key cannot stay off.
  std::unique_ptr<Tip> hud(makeTip({{"hudTip", "tipJump"}}));
  std::ostringstream three;
  hud->saveState(three);
  EXPECT_EQ(three.str(), std::string("\1\0\1", 3));
  EXPECT_EQ(hud->savedValueCount(), 4);
  std::istringstream off(std::string("\1\0\0", 3));
  hud->loadState(off);
  world.step(hud.get());
  EXPECT_TRUE(hud->isEnabled());
}
