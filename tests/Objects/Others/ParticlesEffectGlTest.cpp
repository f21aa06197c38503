// Particle effects: the bursts of the numbered presets and the level form
// read from its properties; how particles move, fade, live and go, how the
// effect asks to be removed, and what it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/Map.h"
#include "Core/ObjectRepository.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Utilities.h"
#include "Objects/Others/ParticlesEffect.h"
#include "support/DemoContent.h"
#include "support/GameArea.h"

namespace {

const float DT = 1.0f / 60.0f;

class ParticlesEffectGl : public testing::Test {
 protected:
  ParticlesEffectGl() : area(960, 640), env(new Map(40, 40), 32, 32), image("objects/sand_cloud.png", false) {
    level.setEnvironment(&env);
    env.setPosition(Vector2D(20, 20));
    seedRandom(7);
  }

  // Updates until the effect asks for its removal; the frames that took.
  int framesToRemoval(ParticlesEffect& effect, int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
      level.resetFrame();
      effect.update(DT, &level);
      if (!level.getRemoveRequests().empty()) return frame;
    }
    return -1;
  }

  DemoContent content;
  GameArea area;
  Environment env;
  LevelContext level;
  FrameList image;
};

}  // namespace

TEST_F(ParticlesEffectGl, TheHeroesBurstsFlyFadeAndGo) {
  // The hero's dust: 8 particles into the upper half, fading and shrinking,
  // gone within their longest lifetime of 1.5 s.
  ParticlesEffect dust(Vector2D(20, 20), 9, &image, 0);
  ASSERT_EQ(dust.getParticles().size(), 8u);
  EXPECT_FALSE(dust.isLooping());
  for (const ParticlesEffect::Particle& p : dust.getParticles()) {
    EXPECT_LE(p.vy, 0.0f);
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.5f);
  }
  ParticlesEffect::Particle first = dust.getParticles()[0];
  dust.update(DT, &level);
  const ParticlesEffect::Particle& moved = dust.getParticles()[0];
  EXPECT_LT(moved.alpha, first.alpha);
  EXPECT_LT(moved.scale, first.scale);
  EXPECT_LT(std::fabs(moved.vx), std::fabs(first.vx));  // slowing along its way
  EXPECT_NE(moved.x, first.x);
  EXPECT_LE(framesToRemoval(dust), 90);

  // A hit: one particle that keeps its opacity and lives 0.3 s.
  ParticlesEffect strike(Vector2D(20, 20), 7, &image, 0);
  ASSERT_EQ(strike.getParticles().size(), 1u);
  EXPECT_TRUE(strike.hasRandomDirection());
  float alpha = strike.getParticles()[0].alpha;
  strike.update(DT, &level);
  EXPECT_EQ(strike.getParticles()[0].alpha, alpha);
  EXPECT_NEAR(framesToRemoval(strike), 17, 1);

  // Presets outside the table give nothing, gone after one update.
  for (int preset : {-1, 13}) {
    ParticlesEffect none(Vector2D(20, 20), preset, &image, 0);
    EXPECT_TRUE(none.getParticles().empty());
    EXPECT_EQ(framesToRemoval(none), 1);
  }
}

TEST_F(ParticlesEffectGl, TheLevelFormReadsItsProperties) {
  struct Case {
    PropertyMap properties;
    bool loops;
    bool randomDirection;
  } cases[] = {
      {{}, true, false},
      {{{"loop", "False"}, {"randomDirection", "TRUE"}}, true, false},
      {{{"loop", "false"}, {"randomDirection", "true"}}, false, true},
  };
  for (const Case& c : cases) {
    ParticlesEffect effect(Vector2D(20, 20), c.properties);
    EXPECT_EQ(effect.isLooping(), c.loops);
    EXPECT_EQ(effect.hasRandomDirection(), c.randomDirection);
    EXPECT_EQ(effect.getParticles().size(), 5u);
    EXPECT_EQ(effect.getKind(), 0);
  }

  // Straight up, and straight to the right.
  ParticlesEffect up(Vector2D(20, 20), PropertyMap{{"minMaxDirectionAngle", "90,90"}});
  ParticlesEffect right(Vector2D(20, 20), PropertyMap{{"minMaxDirectionAngle", "0,,0"}});
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(up.getParticles()[i].vx, 0.0f, 0.01f);
    EXPECT_LT(up.getParticles()[i].vy, 0.0f);
    EXPECT_GT(right.getParticles()[i].vx, 0.0f);
    EXPECT_NEAR(right.getParticles()[i].vy, 0.0f, 1e-5f);
  }

  // Bounds in falling order speed the particles up; in rising order slow them.
  ParticlesEffect faster(Vector2D(20, 20), PropertyMap{{"minMaxAcceleration", "2,1"}});
  ParticlesEffect slower(Vector2D(20, 20), PropertyMap{{"minMaxAcceleration", "1,2"}});
  float fast = std::fabs(faster.getParticles()[0].vx) + std::fabs(faster.getParticles()[0].vy);
  float slow = std::fabs(slower.getParticles()[0].vx) + std::fabs(slower.getParticles()[0].vy);
  faster.update(DT, &level);
  slower.update(DT, &level);
  EXPECT_GT(std::fabs(faster.getParticles()[0].vx) + std::fabs(faster.getParticles()[0].vy), fast);
  EXPECT_LT(std::fabs(slower.getParticles()[0].vx) + std::fabs(slower.getParticles()[0].vy), slow);

  // Particles of lifetime 0 never expire, so such an effect never goes.
  ParticlesEffect forever(Vector2D(20, 20), PropertyMap{{"loop", "false"}, {"minMaxLifetime", "0,0"}});
  EXPECT_EQ(framesToRemoval(forever, 600), -1);
  // A looping effect is reborn instead.
  ParticlesEffect looping(Vector2D(20, 20), PropertyMap{{"minMaxLifetime", "0.1,0.1"}});
  EXPECT_EQ(framesToRemoval(looping, 600), -1);
  ParticlesEffect once(Vector2D(20, 20), PropertyMap{{"loop", "false"}, {"minMaxLifetime", "0.1,0.1"}});
  EXPECT_NEAR(framesToRemoval(once), 6, 1);
}

TEST_F(ParticlesEffectGl, PropertiesThatCannotBeUsedAsTheyStand) {
  // Too many particles for one frame's batch are cut down.
  ParticlesEffect crowd(Vector2D(20, 20), PropertyMap{{"noOfParticles", "1000000"}});
  EXPECT_EQ(crowd.getParticles().size(), static_cast<size_t>(ParticlesEffect::MAX_PARTICLES));
  ParticlesEffect none(Vector2D(20, 20), PropertyMap{{"noOfParticles", "-3"}});
  EXPECT_TRUE(none.getParticles().empty());
  EXPECT_EQ(framesToRemoval(none), 1);

  // A pair with one number, or with no number, keeps the rest of the pair.
  ParticlesEffect half(Vector2D(20, 20),
                       PropertyMap{{"minMaxScale", "0.5"}, {"minMaxLifetime", "nan,inf"}});
  for (const ParticlesEffect::Particle& p : half.getParticles()) {
    EXPECT_GE(p.scale, 0.5f);
    EXPECT_LE(p.scale, 1.0f);
    EXPECT_GE(p.lifetime, 1.0f);
    EXPECT_LE(p.lifetime, 3.0f);
  }

  // Opacity beyond 1 is drawn opaque, not wrapped round.
  ParticlesEffect bright(Vector2D(20, 20), PropertyMap{{"minMaxTransparency", "1.5,1.5"}});
  std::vector<int> alphas;
  TextureManager* batch = TextureManager::instance();
  batch->setFlushObserver([&](unsigned int, const BatchVertex* v, int count, bool) {
    for (int i = 0; i + 5 < count; i += 6) alphas.push_back(v[i].color[3]);
  });
  batch->begin(true);
  bright.draw(&level);
  batch->end();
  batch->setFlushObserver(nullptr);
  ASSERT_EQ(alphas.size(), 5u);
  for (int a : alphas) EXPECT_EQ(a, 255);
}

TEST_F(ParticlesEffectGl, DrawsLiveParticlesAtTheirScaleTimesTheZoom) {
  // Each live particle is one quad of the frame's size times the level's
  // zoom times its own scale, at its place; expired ones draw nothing.
  env.setZoom(Vector2D(2.0f, 2.0f));
  ParticlesEffect dust(Vector2D(20, 20), 9, &image, 0);
  auto quads = [&]() {
    std::vector<float> widths;
    TextureManager* batch = TextureManager::instance();
    batch->setFlushObserver([&](unsigned int, const BatchVertex* v, int count, bool) {
      for (int i = 0; i + 5 < count; i += 6) {
        int low = v[i].x;
        int high = v[i].x;
        for (int k = 1; k < 6; ++k) {
          low = std::min<int>(low, v[i + k].x);
          high = std::max<int>(high, v[i + k].x);
        }
        widths.push_back(static_cast<float>(high - low));
      }
    });
    batch->begin(true);
    dust.draw(&level);
    batch->end();
    batch->setFlushObserver(nullptr);
    return widths;
  };
  std::vector<float> widths = quads();
  ASSERT_EQ(widths.size(), 8u);
  for (size_t i = 0; i < widths.size(); ++i) {
    EXPECT_NEAR(widths[i], 32.0f * 2.0f * dust.getParticles()[i].scale, 1.0f);
  }
  // Half of the longest lifetime later, the shorter-lived ones are gone.
  for (int frame = 0; frame < 60; ++frame) dust.update(DT, &level);
  size_t live = 0;
  for (const ParticlesEffect::Particle& p : dust.getParticles()) live += p.alpha > 0.0f;
  EXPECT_LT(live, 8u);
  EXPECT_EQ(quads().size(), live);
}

TEST_F(ParticlesEffectGl, TheFactoryPlacesLevelEffects) {
  ObjectRepository repository;
  GameObject* made = repository.createObject(
      Vector2D(3, 4), Vector2D(1, 1), PropertyMap{{"type", "particlesEffect"}, {"noOfParticles", "20"}});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getKind(), 0);
  EXPECT_EQ(made->getPosition(), Vector2D(3, 4));
  EXPECT_EQ(static_cast<ParticlesEffect*>(made)->getParticles().size(), 20u);
}
