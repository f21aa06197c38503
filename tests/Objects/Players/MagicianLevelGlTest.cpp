// The magician in a running level with the fighter: switched out while it
// charges, it drops the charge and the camera is the fighter's again; switched
// back in, it casts.
#include <gtest/gtest.h>

#include "Core/Animation.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Objects/Players/FighterPlayer.h"
#include "Objects/Players/MagicianPlayer.h"
#include "support/LevelFixture.h"

namespace {

class MagicianLevelGl : public LevelFixture {
 protected:
  void switchHeroes(LevelManager* level) {
    press(BUTTON_Y, true);
    level->update(STEP);
    press(BUTTON_Y, false);
    for (int i = 0; i < 100 && level->switchTimer >= 0.0f; ++i) level->update(STEP);
  }
  static constexpr float STEP = 1.0f / 60.0f;
};

}  // namespace

TEST_F(MagicianLevelGl, TheHeroesSwitchWhileTheMagicianChargesAndItCastsOnceBackInControl) {
  LevelSpec spec;
  spec.heroes = {{"fighter", false, 2, 10}, {"magician", true, 12, 10}};
  LevelManager* level = start(spec);
  ASSERT_NE(level, nullptr);
  FighterPlayer* fighter = dynamic_cast<FighterPlayer*>(level->players[0]);
  MagicianPlayer* magician = dynamic_cast<MagicianPlayer*>(level->players[1]);
  ASSERT_TRUE(fighter && magician);
  ASSERT_EQ(level->controlledHero(), magician);
  Environment* env = level->getEnvironment();

  press(BUTTON_B, true);
  run(level, 40);
  ASSERT_GT(magician->getCharge(), 0.6f);
  EXPECT_GT(env->getZoom().x, 1.0f);
  EXPECT_EQ(level->getContext()->getEnergy(), magician->energy);

  // A charging magician stays on the ground, so the switch may start; the
  // switch takes the charge away and no drill follows the release.
  press(BUTTON_Y, true);
  level->update(STEP);
  press(BUTTON_Y, false);
  ASSERT_GE(level->switchTimer, 0.0f);
  EXPECT_TRUE(magician->isSwitchedOut());
  EXPECT_EQ(env->getZoom(), Vector2D(1, 1));
  press(BUTTON_B, false);
  for (int i = 0; i < 100 && level->switchTimer >= 0.0f; ++i) level->update(STEP);
  EXPECT_EQ(level->controlledHero(), fighter);
  level->update(STEP);
  EXPECT_FALSE(magician->isDrilling());
  EXPECT_EQ(magician->getCharge(), 0.0f);
  EXPECT_EQ(magician->getAttackTimer(), -1.0f);
  EXPECT_EQ(magician->getAnimation()->getCurrentSequenceIndex(), MagicianPlayer::STATUE);
  EXPECT_EQ(env->getOffset(), Vector2D(0, 0));
  EXPECT_EQ(env->getZoom(), Vector2D(1, 1));

  // Back to the magician: up with a tap of B strikes upward.
  switchHeroes(level);
  ASSERT_EQ(level->controlledHero(), magician);
  press(BUTTON_UP, true);
  press(BUTTON_B, true);
  level->update(STEP);
  press(BUTTON_B, false);
  int open = 0;
  Vector2D box;
  Vector2D size;
  for (int i = 0; i < 30; ++i) {
    level->update(STEP);
    open += magician->getMagicBox(box, size);
  }
  press(BUTTON_UP, false);
  EXPECT_EQ(open, 15);
  EXPECT_FALSE(fighter->getMagicBox(box, size));
}
