// Gates: the slot they take of their rectangle, how they follow the key
// registry and move with their sounds, the slot's flags, the restored
// gate, and the draw that hides the sprite in the top of its slot.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Audio/Sound.h"
#include "Graphics/FrameList.h"
#include "Objects/Others/Gate.h"
#include "support/GraphicsGlFixture.h"
#include "support/StandInWorld.h"

namespace {

const PropertyMap GATE = {{"image", "objects/gate.png"}, {"key", "lever"}};

// A slot one column wide over rows 7 to 9 of column 10.
Gate* makeGate(const PropertyMap& properties = GATE) {
  return new Gate(Vector2D(10.5f, 8.5f), Vector2D(1, 3), properties);
}

std::string slotFlags(const StandInWorld& world) {
  return world.flagRow(7, 10, 10) + world.flagRow(8, 10, 10) + world.flagRow(9, 10, 10);
}

}  // namespace

TEST(GateGl, TakesTheMiddleOrLeftColumnOfANarrowRectangle) {
  StandInWorld world;
  struct Case {
    float width;
    int left, columns;
  } cases[] = {{1, 10, 1}, {2, 10, 1}, {3, 11, 1}, {4, 10, 4}};
  for (const Case& c : cases) {
    // The rectangle starts at column 10 whatever its width.
    Gate gate(Vector2D(10.0f + c.width / 2.0f, 8.5f), Vector2D(c.width, 3), GATE);
    EXPECT_EQ(gate.getSlotLeft(), c.left) << c.width;
    EXPECT_EQ(gate.getSlotWidth(), c.columns) << c.width;
    EXPECT_EQ(gate.getSlotTop(), 7);
    EXPECT_EQ(gate.getSlotHeight(), 3);
    EXPECT_EQ(gate.getPosition().y, 10.0f);  // closed: its lower edge at the slot's bottom
    EXPECT_EQ(gate.getKind(), 33);
  }
}

TEST(GateGl, FollowsItsKeysAndTurnsItsMoveAround) {
  StandInWorld world;
  std::unique_ptr<Gate> gate(makeGate({{"image", "objects/gate.png"}, {"key", "lever"},
                                       {"openingSound", "audio/gate"}, {"closingSound", "audio/gate"}}));
  // The first update settles the closed gate: the whole slot solid.
  world.step(gate.get(), 1, 0.25f);
  EXPECT_EQ(gate->getState(), Gate::Closed);
  EXPECT_EQ(slotFlags(world), "111");
  EXPECT_EQ(gate->getSize(), Vector2D(1, 3));  // the picture's 32 x 96 pixels

  // Three tiles a second: half open after half a second, the rows below its
  // edge free already.
  world.level.addKeys("lever");
  world.step(gate.get(), 2, 0.25f);
  EXPECT_EQ(gate->getState(), Gate::Opening);
  EXPECT_EQ(gate->getPosition().y, 8.5f);
  EXPECT_EQ(slotFlags(world), "110");
  EXPECT_TRUE(gate->getOpeningSound()->isPlaying());
  EXPECT_TRUE(world.level.hasKeys("lever"));  // nothing taken

  // The key goes: it closes from where it is, one loop for the other.
  world.level.useKeys("lever");
  world.step(gate.get(), 1, 0.25f);
  EXPECT_EQ(gate->getState(), Gate::Closing);
  EXPECT_EQ(gate->getPosition().y, 9.25f);
  EXPECT_FALSE(gate->getOpeningSound()->isPlaying());
  EXPECT_TRUE(gate->getClosingSound()->isPlaying());
  world.step(gate.get(), 1, 0.25f);
  EXPECT_EQ(gate->getState(), Gate::Closed);
  EXPECT_FALSE(gate->getClosingSound()->isPlaying());
  EXPECT_EQ(slotFlags(world), "111");

  // Fully open in one second.
  world.level.addKeys("lever");
  world.step(gate.get(), 4, 0.25f);
  EXPECT_EQ(gate->getState(), Gate::Open);
  EXPECT_EQ(gate->getPosition().y, 7.0f);
  EXPECT_EQ(slotFlags(world), "000");

  // Without "key" it wants the name "_".
  std::unique_ptr<Gate> plain(makeGate({{"image", "objects/gate.png"}}));
  world.step(plain.get(), 2, 0.25f);
  EXPECT_EQ(plain->getState(), Gate::Closed);
}

TEST(GateGl, ARestoredGateMovesBackToItsStateOnTheFreshMap) {
  std::string open;
  {
    StandInWorld world;
    std::unique_ptr<Gate> gate(makeGate());
    world.level.addKeys("lever");
    world.step(gate.get(), 5, 0.25f);
    ASSERT_EQ(gate->getState(), Gate::Open);
    std::ostringstream out;
    gate->saveState(out);
    open = out.str();
  }
  ASSERT_EQ(open.size(), 20u);

  // Open on a map whose slot is solid again: opening, then open with the slot free.
  StandInWorld world;
  std::unique_ptr<Gate> gate(makeGate());
  world.level.addKeys("lever");
  world.step(gate.get(), 1, 0.25f);
  EXPECT_EQ(slotFlags(world), "111");
  std::istringstream in(open);
  gate->loadState(in);
  EXPECT_EQ(gate->getState(), Gate::Opening);
  world.step(gate.get(), 1, 0.01f);
  EXPECT_EQ(gate->getState(), Gate::Open);
  EXPECT_EQ(slotFlags(world), "000");

  // A record whose height lies outside the slot (a damaged file) puts the
  // gate at the edge of its slot, and its x stays the level's.
  std::string damaged = open;
  double far = 1000.0;
  double left = -50.0;
  damaged.replace(0, 8, reinterpret_cast<const char*>(&left), 8);
  damaged.replace(8, 8, reinterpret_cast<const char*>(&far), 8);
  std::istringstream bad(damaged);
  gate->loadState(bad);
  EXPECT_EQ(gate->getPosition(), Vector2D(10.5f, 10.0f));
}

namespace {

class GateDrawGl : public GraphicsGlFixture {
 protected:
  GateDrawGl() : GraphicsGlFixture(320, 320) {}
};

}  // namespace

TEST_F(GateDrawGl, HidesThePartAboveTheSlotsTop) {
  content.writePicture("gate.png", rgbaPicture(32, 96, 0xFFFFFFFF));
  content.writeScaled("gate.png.dim", "1,1,0.5,1.0\n");
  Environment env(flagMap(StandInWorld::openRows(20, 20)), 32, 32);
  env.setPosition(Vector2D(10, 10));  // the screen's centre (160, 160)
  LevelContext level;
  level.setEnvironment(&env);
  Gate gate(Vector2D(10.5f, 8.5f), Vector2D(1, 3), {{"image", "gate.png"}, {"key", "lever"}});
  gate.update(0.01f, &level);  // closed: nothing hidden, no wobble

  drawBatch([&] { gate.draw(&level); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].top, 160 - 96);
  EXPECT_EQ(quads[0].bottom, 160);
  EXPECT_EQ(quads[0].left, 160);

  // Half open: the lower edge at 8.5 (wobbling 0.06 sin(10.5) tiles); the
  // quad runs from the slot's top to the edge and shows the picture's lower part.
  level.addKeys("lever");
  gate.update(0.5f, &level);
  ASSERT_EQ(gate.getPosition().y, 8.5f);
  drawBatch([&] { gate.draw(&level); });
  ASSERT_EQ(quads.size(), 1u);
  int slotTopY = 160 - 3 * 32;
  EXPECT_NEAR(quads[0].top, slotTopY, 1);
  EXPECT_NEAR(quads[0].bottom, 160 - 48 - 2, 1);  // 8.5 + wobble -0.053 tiles
  EXPECT_GT(quads[0].tTop, 0);
}
