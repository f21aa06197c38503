// The heroes' records in the level state: written and read back into heroes
// rebuilt from the level, their byte layout, short records and damaged values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "Core/Animation.h"
#include "support/HeroWorld.h"

namespace {

// Returns the record as raw bytes. A std::string keeps zero bytes inside it, so its size is the
// record's true length and two records can be compared with ==.
std::string saved(Player* hero) {
  std::ostringstream out;
  hero->saveState(out);
  return out.str();
}

// The stream ends where the string ends, so passing a cut string is how a test feeds the hero a
// record that runs out early.
void load(Player* hero, const std::string& bytes) {
  std::istringstream in(bytes);
  hero->loadState(in);
}

// Values lie packed without padding, so a double may start at an odd offset such as 61. Copying
// its bytes avoids a misaligned read. The bytes are taken in the machine's own order.
double doubleAt(const std::string& bytes, size_t offset) {
  double v;
  std::memcpy(&v, bytes.data() + offset, 8);
  return v;
}
int32_t intAt(const std::string& bytes, size_t offset) {
  int32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}
// Overwrites bytes in place and leaves the length alone, so the string must already reach offset +
// 8, or offset + 4 for putInt.
void putDouble(std::string& bytes, size_t offset, double v) { std::memcpy(&bytes[offset], &v, 8); }
void putInt(std::string& bytes, size_t offset, int32_t v) { std::memcpy(&bytes[offset], &v, 4); }

// Offsets of the fighter's record.
enum : size_t {
  // A running total of the sizes before each value: a double takes 8 bytes, an int 4, a flag 1,
  // and a vector two doubles, with y 8 bytes after x. So POSITION_X is 18 and VELOCITY_X 18 + 16 =
  // 34. The animation takes 24 bytes, from 97 to 120. CLIMBING is the last byte, at 162, which
  // makes 163 in all. A value added or resized in the record moves every offset behind it.
  CHECK_X = 2, POSITION_X = 18, VELOCITY_X = 34, FACING = 50, ON_GROUND = 54, SLIDE = 55,
  SWITCHED_OUT = 59, LOCK = 60, TIME_LEFT = 61, DURATION = 69, IMPULSE_X = 77, ENERGY = 93,
  ANIMATION = 97, IDLE = 121, JUMP = 129, ATTACK = 137, SINCE_HIT = 145, CHARGE = 153,
  DASHING = 161, CLIMBING = 162
};
// Offsets of the magician's own values, after the ones both heroes share.
enum : size_t { MAGIC_UP = 153, MAGICIAN_CHARGE = 161, DRILLING = 169, MAGICIAN_CLIMBING = 170, LIFT = 171 };

}  // namespace

// Brings a fighter into a dash with scripted buttons, checks its record value by value, then loads
// it into a second world and lets both run one frame side by side.
TEST(HeroStateGl, AFighterSavedMidDashGoesOnDashingWhenLoadedIntoTheRebuiltLevel) {
  HeroWorld world(HeroWorld::flatGround(200));
  FighterPlayer* hero = world.fighter(100.5f, 10.0f);
  world.step();
  world.press(BUTTON_RIGHT);
  world.step(3);
  world.release(BUTTON_RIGHT);
  world.press(BUTTON_A);
  world.step(10);
  world.press(BUTTON_B);
  world.step(60);
  world.release(BUTTON_B);
  world.release(BUTTON_A);
  world.step(5);
  // If the button script no longer led to a dash facing right, the checks below would test an
  // ordinary state, so the test stops here.
  ASSERT_TRUE(hero->isDashing());
  ASSERT_EQ(hero->getFacing(), 1);
  // A point away from both the start and the hero's present place, so that a mix-up of check point
  // and position would show. 7.5 and 3.25 are exact in binary.
  hero->setCheckPoint(Vector2D(7.5f, 3.25f));

  std::string bytes = saved(hero);
  ASSERT_EQ(bytes.size(), 163u);
  EXPECT_EQ(hero->savedValueCount(), 26);
  EXPECT_EQ(bytes[0], 1);  // active
  EXPECT_EQ(bytes[1], 1);  // visible
  EXPECT_EQ(doubleAt(bytes, CHECK_X), 7.5);
  EXPECT_EQ(doubleAt(bytes, CHECK_X + 8), 3.25);
  // Widening a float to a double loses nothing, so exact comparison is right here.
  EXPECT_EQ(doubleAt(bytes, POSITION_X), hero->getPosition().x);
  EXPECT_EQ(doubleAt(bytes, VELOCITY_X), hero->getVelocity().x);
  EXPECT_EQ(intAt(bytes, FACING), 1);
  EXPECT_EQ(bytes[ON_GROUND], 0);
  EXPECT_EQ(intAt(bytes, SLIDE), 0);
  EXPECT_EQ(bytes[SWITCHED_OUT], 0);
  EXPECT_EQ(intAt(bytes, ENERGY), 4);
  EXPECT_EQ(intAt(bytes, ANIMATION), FighterPlayer::FLY);
  EXPECT_EQ(intAt(bytes, ANIMATION + 8), FighterPlayer::SEQUENCE_COUNT);
  EXPECT_EQ(doubleAt(bytes, CHARGE), hero->getDashCharge());
  EXPECT_EQ(bytes[DASHING], 1);
  EXPECT_EQ(bytes[CLIMBING], 0);

  HeroWorld rebuilt(HeroWorld::flatGround(200));
  FighterPlayer* copy = rebuilt.fighter(3.5f, 10.0f);
  // Loaded before the copy's first update, so the restored values must also survive whatever that
  // update sets up.
  load(copy, bytes);
  // Saving again covers the values not checked one by one above, such as the lock and the timers.
  EXPECT_EQ(saved(copy), bytes);
  EXPECT_EQ(copy->getCheckPoint(), Vector2D(7.5f, 3.25f));
  // No button is held in either world by now. Buttons are not in the record, so one still held in
  // the first world could drive the two heroes apart.
  rebuilt.step();
  world.step();
  EXPECT_TRUE(copy->isDashing());
  EXPECT_EQ(copy->getPosition(), hero->getPosition());
  EXPECT_EQ(copy->getVelocity(), hero->getVelocity());
  EXPECT_EQ(copy->getDashCharge(), hero->getDashCharge());
}

TEST(HeroStateGl, TheMagiciansRecordKeepsItsJumpLiftOverTheLevels) {
  HeroWorld world(HeroWorld::flatGround(200));
  MagicianPlayer* hero = world.magician(10.5f, 10.0f, false);
  world.step();
  // Differs from the -90 of the rebuilt level below, so the checks can tell whether the lift came
  // from the record or from the level.
  hero->peakJumpAcceleration = -130.0f;
  std::string bytes = saved(hero);
  ASSERT_EQ(bytes.size(), 179u);
  EXPECT_EQ(hero->savedValueCount(), 27);  // the level file's check value counts 27
  EXPECT_EQ(doubleAt(bytes, LIFT), -130.0);
  EXPECT_EQ(doubleAt(bytes, MAGIC_UP), -1.0);  // no magic upward running

  HeroWorld rebuilt(HeroWorld::flatGround(200));
  rebuilt.level.setPeakJumpAcceleration(-90.0f);
  // Made as the active hero, unlike the saved one, so being switched out afterwards can come only
  // from the record.
  MagicianPlayer* copy = rebuilt.magician(3.5f, 10.0f);
  rebuilt.step();
  load(copy, bytes);
  EXPECT_EQ(copy->peakJumpAcceleration, -130.0f);
  EXPECT_TRUE(copy->isSwitchedOut());
  rebuilt.step();
  EXPECT_EQ(copy->getAnimation()->getCurrentSequenceIndex(), MagicianPlayer::STATUE);
  // Only a respawn takes the level's value.
  copy->respawn();
  EXPECT_EQ(copy->peakJumpAcceleration, -90.0f);
}

// Loads a record cut at byte 97 and then an empty one. Reading past the end must give zeros, not
// leave the hero's earlier values standing.
TEST(HeroStateGl, AShortRecordKeepsWhatItHoldsAndZeroesTheRest) {
  HeroWorld world(HeroWorld::flatGround(200));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.step();
  world.press(BUTTON_RIGHT);
  world.step(10);
  std::string bytes = saved(hero);

  HeroWorld rebuilt(HeroWorld::flatGround(200));
  FighterPlayer* copy = rebuilt.fighter(3.5f, 10.0f);
  rebuilt.step();
  // Puts the animation on another sequence first. Otherwise finding the standing one after loading
  // could mean that nothing was reset.
  copy->getAnimation()->play(FighterPlayer::CLIMB);
  load(copy, bytes.substr(0, ANIMATION));  // cut after the energy
  EXPECT_EQ(copy->getPosition(), hero->getPosition());
  EXPECT_EQ(copy->getVelocity(), hero->getVelocity());
  EXPECT_EQ(copy->energy, 4);
  EXPECT_EQ(copy->getAnimation()->getCurrentSequenceIndex(), FighterPlayer::STANDING);
  EXPECT_EQ(copy->getAnimation()->getState(), Animation::Stopped);
  EXPECT_EQ(copy->getIdleTimer(), 0.0f);
  EXPECT_EQ(copy->getTimeSinceHit(), 0.0f);
  EXPECT_EQ(copy->getDashCharge(), 0.0f);
  EXPECT_FALSE(copy->isDashing());
  EXPECT_FALSE(copy->isClimbing());

  // Nothing at all: every value 0, and the hero stays a sane object.
  load(copy, std::string());
  EXPECT_FALSE(copy->isActive());
  // A plain 0 would be no direction, since facing is 1 or -1, so a missing value ends up as -1.
  EXPECT_EQ(copy->getFacing(), -1);
  EXPECT_EQ(copy->energy, 0);
}

// Damages a good record in one way per case, loads it, and runs the same range checks for every
// case, so that mending one value may not spoil another.
TEST(HeroStateGl, ValuesNoPlayCanReachAreBroughtBackIntoRange) {
  HeroWorld world(HeroWorld::flatGround(200));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.step();
  const std::string good = saved(hero);

  struct Case {
    const char* what;
    void (*damage)(std::string&);
  } cases[] = {
      {"position no number", [](std::string& b) { putDouble(b, POSITION_X, std::numeric_limits<double>::quiet_NaN()); }},
      {"check point beyond float", [](std::string& b) { putDouble(b, CHECK_X, 1e300); }},
      {"velocity infinite", [](std::string& b) { putDouble(b, VELOCITY_X, std::numeric_limits<double>::infinity()); }},
      {"facing 0", [](std::string& b) { putInt(b, FACING, 0); }},
      {"slide 7", [](std::string& b) { putInt(b, SLIDE, 7); }},
      {"push without a length", [](std::string& b) {
         // The push is scaled by time left / duration, so 0.5 / 0 would be infinite and, times
         // 100, would reach the velocity in the next update.
         putDouble(b, TIME_LEFT, 0.5);
         putDouble(b, DURATION, 0.0);
         putDouble(b, IMPULSE_X, 100.0);
       }},
      {"sequence 99", [](std::string& b) { putInt(b, ANIMATION, 99); }},
      {"energy 99", [](std::string& b) { putInt(b, ENERGY, 99); }},
      {"timers half stopped", [](std::string& b) {
         // For the jump and attack timers -1 means stopped and 0 or more means running; -0.5 and
         // -0.25 are neither. The time since a hit has no stopped value, so -4 must come back as 0
         // or more.
         putDouble(b, JUMP, -0.5);
         putDouble(b, ATTACK, -0.25);
         putDouble(b, SINCE_HIT, -4.0);
       }},
      {"charge beyond the limit", [](std::string& b) { putDouble(b, CHARGE, 40.0); }},
  };
  for (const Case& c : cases) {
    // Starts from the good record and a new world each time, so damage does not add up from case
    // to case.
    std::string bytes = good;
    c.damage(bytes);
    HeroWorld rebuilt(HeroWorld::flatGround(200));
    FighterPlayer* copy = rebuilt.fighter(20.5f, 10.0f);
    rebuilt.step();
    ASSERT_NO_THROW(load(copy, bytes)) << c.what;
    EXPECT_TRUE(std::isfinite(copy->getPosition().x)) << c.what;
    // 1e300 is far beyond the largest float, about 3.4e38, so narrowing it unchecked could not
    // give a finite number.
    EXPECT_TRUE(std::isfinite(copy->getCheckPoint().x)) << c.what;
    EXPECT_TRUE(copy->getFacing() == 1 || copy->getFacing() == -1) << c.what;
    EXPECT_GE(copy->getSlideDirection(), -1) << c.what;
    EXPECT_LE(copy->getSlideDirection(), 1) << c.what;
    EXPECT_LE(copy->energy, 4) << c.what;
    EXPECT_LE(copy->getDashCharge(), 1.5f) << c.what;
    EXPECT_TRUE(copy->getJumpTimer() == -1.0f || copy->getJumpTimer() >= 0.0f) << c.what;
    EXPECT_TRUE(copy->getAttackTimer() == -1.0f || copy->getAttackTimer() >= 0.0f) << c.what;
    EXPECT_GE(copy->getTimeSinceHit(), 0.0f) << c.what;
    // A second of play keeps every number a number.
    rebuilt.step(60);
    // A bad number left in a value not checked above, such as the push, would have spread into
    // position or velocity by now.
    EXPECT_TRUE(std::isfinite(copy->getPosition().x) && std::isfinite(copy->getPosition().y)) << c.what;
    EXPECT_TRUE(std::isfinite(copy->getVelocity().x) && std::isfinite(copy->getVelocity().y)) << c.what;
  }
}

TEST(HeroStateGl, AMagicianSavedMidDrillGoesOnDrillingWhenLoadedIntoTheRebuiltLevel) {
  HeroWorld world(HeroWorld::flatGround(200));
  MagicianPlayer* hero = world.magician(100.5f, 10.0f);
  world.step();
  world.press(BUTTON_RIGHT);
  world.press(BUTTON_A);
  world.step(2);
  world.press(BUTTON_B);
  world.step(30);
  world.release(BUTTON_B);
  world.release(BUTTON_A);
  world.step(3);
  // Both conditions matter: the drill has to be saved in mid-air, with its flight still ahead.
  ASSERT_TRUE(hero->isDrilling());
  ASSERT_FALSE(hero->isOnGround());

  std::string bytes = saved(hero);
  ASSERT_EQ(bytes.size(), 179u);
  EXPECT_EQ(intAt(bytes, FACING), 1);
  EXPECT_EQ(intAt(bytes, ANIMATION), MagicianPlayer::DRILL);
  EXPECT_EQ(intAt(bytes, ANIMATION + 8), MagicianPlayer::SEQUENCE_COUNT);
  EXPECT_EQ(doubleAt(bytes, MAGIC_UP), -1.0);
  EXPECT_EQ(doubleAt(bytes, MAGICIAN_CHARGE), hero->getCharge());
  EXPECT_EQ(bytes[DRILLING], 1);
  EXPECT_EQ(bytes[MAGICIAN_CLIMBING], 0);
  EXPECT_EQ(doubleAt(bytes, LIFT), -90.0);

  HeroWorld rebuilt(HeroWorld::flatGround(200));
  MagicianPlayer* copy = rebuilt.magician(3.5f, 10.0f);
  load(copy, bytes);
  EXPECT_EQ(saved(copy), bytes);
  // Both worlds run the same steps from the same values, so exact equality is expected. A value
  // lost in the record may show only some frames later, hence 40 frames instead of one.
  for (int frame = 0; frame < 40; ++frame) {
    rebuilt.step();
    world.step();
    ASSERT_EQ(copy->isDrilling(), hero->isDrilling()) << frame;
    ASSERT_EQ(copy->getPosition(), hero->getPosition()) << frame;
    ASSERT_EQ(copy->getVelocity(), hero->getVelocity()) << frame;
    ASSERT_EQ(copy->getCharge(), hero->getCharge()) << frame;
    // The playback speed is compared too, as the right sequence could still run at the wrong rate.
    ASSERT_EQ(copy->getAnimation()->getCurrentSequence()->fps, hero->getAnimation()->getCurrentSequence()->fps);
  }
  // The drill ends within the 40 frames, so the comparison also covered the change out of it.
  EXPECT_FALSE(copy->isDrilling());
}

TEST(HeroStateGl, TheMagiciansOwnValuesAreBroughtBackIntoRange) {
  HeroWorld world(HeroWorld::flatGround(200));
  MagicianPlayer* hero = world.magician(20.5f, 10.0f);
  world.step();
  const std::string good = saved(hero);

  struct Case {
    const char* what;
    size_t offset;
    double value;
  } cases[] = {
      {"charge beyond the limit", MAGICIAN_CHARGE, 40.0},
      {"charge below 0", MAGICIAN_CHARGE, -3.0},
      {"magic upward half stopped", MAGIC_UP, -0.5},
      {"lift no number", LIFT, std::numeric_limits<double>::quiet_NaN()},
      {"lift beyond float", LIFT, -1e300},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    // One double is damaged per case, so an offset and a value describe it fully.
    putDouble(bytes, c.offset, c.value);
    HeroWorld rebuilt(HeroWorld::flatGround(200));
    MagicianPlayer* copy = rebuilt.magician(20.5f, 10.0f);
    rebuilt.step();
    load(copy, bytes);
    // A charge that is no number would fail this check as well, since comparisons with NaN are
    // false.
    EXPECT_GE(copy->getCharge(), 0.0f) << c.what;
    EXPECT_LE(copy->getCharge(), 1.5f) << c.what;
    EXPECT_TRUE(copy->getMagicUpTimer() == -1.0f || copy->getMagicUpTimer() >= 0.0f) << c.what;
    // A lift that cannot be used is replaced, not clamped. In the other cases the good record
    // already held -90.
    EXPECT_EQ(copy->peakJumpAcceleration, -90.0f) << c.what;  // the lift the level gave
    // A jump and a second of play keep every number a number.
    rebuilt.press(BUTTON_A);
    // Holding A brings the lift into the velocity, so a bad one would show here even if it did no
    // harm while standing.
    rebuilt.step(60);
    rebuilt.release(BUTTON_A);
    EXPECT_TRUE(std::isfinite(copy->getPosition().x) && std::isfinite(copy->getPosition().y)) << c.what;
    EXPECT_TRUE(std::isfinite(copy->getVelocity().x) && std::isfinite(copy->getVelocity().y)) << c.what;
  }
}
