// The decor of the first level of the demo game, played: the waterfall and
// its creek, the drops from under the ledge, the birds, and the sounds of
// the water and of the embers as the hero walks from one to the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Audio/Sound.h"
#include "Objects/Others/BackgroundAnimation.h"
#include "Objects/Others/Creek.h"
#include "Objects/Others/DropletSource.h"
#include "Objects/Others/SoundSource.h"
#include "Objects/Others/Waterfall.h"
#include "support/DemoLevels.h"
#include "support/LevelFixture.h"
#include "support/LoopbackAudio.h"

namespace {

class DemoLevelDecorGl : public LevelFixture {
 public:
  template <class T>
  std::vector<T*> all(LevelManager* level) const {
    std::vector<T*> found;
    ObjectRepository* repository = level->getRepository();
    for (int i = 0; i < repository->getCount(); ++i) {
      if (T* object = dynamic_cast<T*>(repository->getObject(i))) found.push_back(object);
    }
    return found;
  }
};

}  // namespace

TEST_F(DemoLevelDecorGl, TheWaterTheDropsTheBirdsAndTheSoundsOfTheFirstLevelPlay) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.ok());
  game->startLevel("tutorial", "first", 0);
  LevelManager* level = game->levelManager;
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(all<Waterfall>(level).size(), 1u);
  EXPECT_EQ(all<Creek>(level).size(), 1u);
  std::vector<DropletSource*> drops = all<DropletSource>(level);
  EXPECT_EQ(drops.size(), 3u);
  std::vector<BackgroundAnimation*> decor = all<BackgroundAnimation>(level);
  EXPECT_EQ(decor.size(), 6u);
  std::vector<SoundSource*> sounds = all<SoundSource>(level);
  ASSERT_EQ(sounds.size(), 2u);
  SoundSource* water = sounds[0]->getPosition().x < 60 ? sounds[0] : sounds[1];
  SoundSource* fire = water == sounds[0] ? sounds[1] : sounds[0];

  // At the foot of the waterfall: the water is heard, the embers are not,
  // and every drop reaches the ground (row 17) and starts again.
  Player* hero = level->controlledHero();
  ASSERT_NE(hero, nullptr);
  hero->setPosition(Vector2D(48.5f, 15.5f + DEMO_HEADROOM));
  std::vector<int> landings(drops.size(), 0);
  for (int frame = 0; frame < 6 * 60; ++frame) {
    level->update(1.0f / 60.0f);
    audio.render(LoopbackAudio::RATE / 60);
    for (size_t k = 0; k < drops.size(); ++k) {
      const DropletSource::Droplet& drop = drops[k]->getDroplet();
      if (!drop.isActive() && drop.isVisible() && drop.getPosition().y > 16.0f + DEMO_HEADROOM &&
          drop.getPosition().y < 17.0f + DEMO_HEADROOM) {
        ++landings[k];
      }
    }
    // The birds keep to their rectangles, but for the fraction of a step
    // by which the path bends out past a way point on an edge.
    for (BackgroundAnimation* d : decor) {
      if (!d->isFlying() || !d->isNear()) continue;
      Vector2D p = d->getPosition();
      float margin = d->getSplineLength() / 6.0f;
      ASSERT_TRUE(p.x >= d->getFlightMinX() - margin && p.x <= d->getFlightMaxX() + margin &&
                  p.y >= d->getFlightMinY() - margin && p.y <= d->getFlightMaxY() + margin);
    }
  }
  for (int n : landings) EXPECT_GT(n, 0);
  EXPECT_TRUE(water->getSound()->isPlaying());
  EXPECT_FALSE(fire->getSound()->isPlaying());

  // Beside the embers: the other way round.
  hero->setPosition(Vector2D(64.5f, 15.5f + DEMO_HEADROOM));
  for (int frame = 0; frame < 30; ++frame) {
    level->update(1.0f / 60.0f);
    audio.render(LoopbackAudio::RATE / 60);
  }
  EXPECT_FALSE(water->getSound()->isPlaying());
  EXPECT_TRUE(fire->getSound()->isPlaying());
}
