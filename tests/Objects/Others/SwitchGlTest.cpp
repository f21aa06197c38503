// Switches: levers toggled by a strike (once a second at most), timed levers
// that count down on the HUD and turn themselves off, plates pressed by
// either hero's weight; the keys they put into the registry and take back;
// their saved values.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Objects/Others/Switch.h"
#include "support/ObjectWorld.h"

namespace {

// A fighter whose strike a test switches on and off, wherever it stands.
class StrikingFighter : public FighterPlayer {
 public:
  using FighterPlayer::FighterPlayer;
  bool getAttackBox(Vector2D& boxPosition, Vector2D& boxSize) const override {
    if (!striking) return FighterPlayer::getAttackBox(boxPosition, boxSize);
    boxPosition = getPosition();
    boxSize = Vector2D(1, 1);
    return true;
  }
  bool striking = false;
};

const Vector2D AT_HERO(10.5f, 8.5f);

PropertyMap lever(const PropertyMap& extra) {
  PropertyMap p{{"image", "objects/lever.png"}, {"key", "door"}, {"sound", "audio/switch"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

class SwitchGl : public testing::Test {
 protected:
  SwitchGl() {
    hero = world.add(new StrikingFighter(Vector2D(10.5f, 8.5f)), true);
    world.step();  // standing, with its sprite
  }
  int doors() const { return world.level.getKeyRegistry().count("door"); }
  // One frame of dt with the hero striking or not.
  void frame(Switch& s, bool strike, float dt) {
    hero->striking = strike;
    world.tick({&s}, 1, dt);
  }

  ObjectWorld world;
  StrikingFighter* hero;
};

}  // namespace

TEST_F(SwitchGl, ALeverTogglesOnAStrikeAtMostOnceASecond) {
  Switch s(AT_HERO, lever({}));
  EXPECT_EQ(s.getKind(), 32);
  // A new lever shows its off picture and stays on it.
  for (int i = 0; i < 30; ++i) {
    frame(s, false, 1.0f / 60.0f);
    ASSERT_EQ(s.getFrame(), 0) << i;
  }

  frame(s, true, 0.25f);
  EXPECT_TRUE(s.isOn());
  EXPECT_EQ(doors(), 1);
  // Held strikes within the second do nothing; at 1 s the next one counts.
  frame(s, true, 0.25f);
  frame(s, true, 0.25f);
  frame(s, true, 0.25f);
  EXPECT_TRUE(s.isOn());
  EXPECT_EQ(s.getCooldown(), 0.0f);
  frame(s, true, 0.25f);
  EXPECT_FALSE(s.isOn());
  EXPECT_EQ(doors(), 0);
  // The picture runs back to off.
  for (int i = 0; i < 60; ++i) frame(s, false, 1.0f / 60.0f);
  EXPECT_EQ(s.getFrame(), 0);

  // The cooldown runs only while there is a hero under control.
  frame(s, true, 0.25f);
  ASSERT_TRUE(s.isOn());
  hero->setSwitchedOut(true);
  for (int i = 0; i < 8; ++i) frame(s, false, 0.25f);
  hero->setSwitchedOut(false);
  EXPECT_GT(s.getCooldown(), 0.0f);
  frame(s, true, 0.25f);
  EXPECT_TRUE(s.isOn());

  // Without "key" it stands for the name "_".
  Switch plain(AT_HERO, {{"image", "objects/lever.png"}});
  frame(plain, true, 0.25f);
  EXPECT_EQ(world.level.getKeyRegistry().count("_"), 1);
}

TEST_F(SwitchGl, ATimedLeverCountsDownOnTheHudAndTurnsItselfOff) {
  struct Case {
    const char* total;
    std::vector<std::pair<float, std::string>> messages;  // time after the strike, text
    float offAt;
  } cases[] = {
      {"3", {{1.0f, "3"}, {2.0f, "2"}, {3.0f, "1"}}, 3.0f},
      {"2.5", {{1.0f, "2.5"}, {2.0f, "1.5"}}, 2.5f},
  };
  const float dt = 0.125f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    Switch s(AT_HERO, lever({{"totalOnTime", c.total}, {"tickSound", "audio/tick"}}));
    // Twice: after running out it can be struck on again, for the full time.
    for (int round = 0; round < 2; ++round) {
      frame(s, true, dt);
      ASSERT_TRUE(s.isOn());
      std::vector<std::pair<float, std::string>> seen;
      float t = 0.0f;
      float offAt = -1.0f;
      while (t < 5.0f && offAt < 0.0f) {
        frame(s, true, dt);  // striking all along: no strike counts while it runs
        t += dt;
        if (!world.level.getMessageText().empty()) {
          seen.push_back({t, world.level.getMessageText()});
          EXPECT_EQ(world.level.getMessageDuration(), 0.9f);
        }
        if (!s.isOn()) offAt = t;
        if (offAt < 0.0f) EXPECT_EQ(doors(), 1);
      }
      EXPECT_EQ(seen, c.messages);
      EXPECT_EQ(offAt, c.offAt);
      EXPECT_EQ(doors(), 0);
      // The strike's cooldown waits out the time on; a few frames clear it.
      for (int i = 0; i < 8; ++i) frame(s, false, dt);
    }
  }
}

TEST_F(SwitchGl, APlateIsOnWhileEitherHeroStandsOnIt) {
  // The switched-out hero counts too; a plate ignores strikes and time.
  // The plate lies a tile under the heroes' middle, at their knees.
  Switch plate(AT_HERO + Vector2D(0.0f, 1.0f),
               lever({{"triggerByWeight", "true"}, {"totalOnTime", "1"}, {"key", "door,bell"}}));
  FighterPlayer* other = world.fighter(10.5f, 10.0f, false);
  world.step();
  hero->setPosition(Vector2D(20.5f, 8.5f));
  frame(plate, false, 0.25f);
  EXPECT_TRUE(plate.isOn());
  EXPECT_EQ(doors(), 1);
  hero->setPosition(AT_HERO + Vector2D(0.9f, 0.0f));
  for (int i = 0; i < 12; ++i) frame(plate, true, 0.25f);
  EXPECT_TRUE(plate.isOn());
  EXPECT_EQ(doors(), 1);

  // One tile beside it, or standing a tile higher, presses nothing.
  other->setPosition(Vector2D(30.5f, 8.5f));
  hero->setPosition(AT_HERO + Vector2D(1.0f, 0.0f));
  frame(plate, false, 0.25f);
  EXPECT_FALSE(plate.isOn());
  EXPECT_EQ(doors(), 0);
  hero->setPosition(AT_HERO + Vector2D(0.0f, -1.0f));
  frame(plate, false, 0.25f);
  EXPECT_FALSE(plate.isOn());

  // When a lock has used one of its keys, going off takes back none.
  hero->setPosition(AT_HERO);
  frame(plate, false, 0.25f);
  EXPECT_EQ(world.level.getKeyRegistry().count("bell"), 1);
  world.level.useKeys("door");
  hero->setPosition(Vector2D(30.5f, 8.5f));
  frame(plate, false, 0.25f);
  EXPECT_FALSE(plate.isOn());
  EXPECT_EQ(world.level.getKeyRegistry().count("bell"), 1);
}

TEST_F(SwitchGl, ARestoredTimedLeverGoesOnCountingWithoutACooldown) {
  Switch s(AT_HERO, lever({{"totalOnTime", "3"}}));
  frame(s, true, 0.25f);
  for (int i = 0; i < 6; ++i) frame(s, false, 0.25f);  // 1.5 s on
  std::ostringstream out;
  s.saveState(out);
  EXPECT_EQ(s.savedValueCount(), 6);
  EXPECT_EQ(out.str().size(), 39u);

  Switch restored(AT_HERO, lever({{"totalOnTime", "3"}}));
  std::istringstream in(out.str());
  restored.loadState(in);
  EXPECT_TRUE(restored.isOn());
  EXPECT_EQ(restored.getOnTime(), 1.5f);
  EXPECT_EQ(restored.getLastTick(), 1);
  EXPECT_EQ(restored.getCooldown(), 0.0f);
  frame(restored, false, 0.5f);
  EXPECT_EQ(world.level.getMessageText(), "2");
  frame(restored, false, 1.0f);
  EXPECT_FALSE(restored.isOn());
}
