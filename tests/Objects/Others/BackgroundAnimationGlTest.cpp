// Background animations: plays and the pauses between them, the frames
// shown, mirroring, and the flight inside the level's rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Core/Animation.h"
#include "Misc/Utilities.h"
#include "Objects/Others/BackgroundAnimation.h"
#include "support/StandInWorld.h"

namespace {

// objects/coin.png: 6 frames of 24 x 24 pixels.
PropertyMap coin(const PropertyMap& more) {
  PropertyMap properties = {{"image", "objects/coin.png"}};
  for (const auto& p : more) properties[p.first] = p.second;
  return properties;
}

}  // namespace

TEST(BackgroundAnimationGl, PlaysOnceAfterEachPauseOfWholeSeconds) {
  StandInWorld world;
  seedRandom(3);
  BackgroundAnimation bird(Vector2D(10, 5), Vector2D(1, 1),
                           coin({{"minWaitInterval", "2"}, {"maxWaitInterval", "5"}, {"fps", "10"}}));
  EXPECT_EQ(bird.getKind(), 0);
  EXPECT_EQ(bird.savedValueCount(), 0);
  std::vector<int> starts;
  std::vector<int> ends;
  std::vector<int> shown;  // the frames of the current play
  bool playing = false;
  for (int frame = 0; frame < 120 * 60; ++frame) {
    world.step(&bird);
    bool now = bird.getAnimation()->isPlaying();
    if (now && !playing) {
      starts.push_back(frame);
      shown.clear();
    }
    if (now && (shown.empty() || shown.back() != bird.getFrame())) shown.push_back(bird.getFrame());
    if (!now && playing) {
      ends.push_back(frame);
      EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "play " << ends.size();
    }
    // Before the first play its first frame, between plays its last.
    if (!now) EXPECT_EQ(bird.getFrame(), starts.empty() ? 0 : 5);
    playing = now;
  }
  ASSERT_GE(starts.size(), 10u);
  EXPECT_GE(starts[0] / 60.0f, 2.0f - 1.0f / 60.0f);
  EXPECT_LE(starts[0] / 60.0f, 5.0f + 1.0f / 60.0f);
  float shortest = 1e9f;
  float longest = 0.0f;
  for (size_t k = 0; k + 1 < starts.size() && k < ends.size(); ++k) {
    float pause = (starts[k + 1] - ends[k]) / 60.0f;
    shortest = std::min(shortest, pause);
    longest = std::max(longest, pause);
  }
  EXPECT_GE(shortest, 2.0f - 2.0f / 60.0f);
  EXPECT_LE(longest, 5.0f + 2.0f / 60.0f);
  EXPECT_GT(longest - shortest, 1.0f);  // the pauses differ
}

TEST(BackgroundAnimationGl, TheSequenceAndItsRepeatFollowTheProperties) {
  struct Case {
    const char* what;
    PropertyMap properties;
    std::vector<int> frames;  // the first frames shown, one per tenth of a second
    bool stops;               // at some moment of two seconds
  } cases[] = {
      {"looping at once", {{"loop", "true"}, {"fps", "10"}}, {1, 2, 3, 4, 5, 0, 1, 2}, false},
      // Half a second reads as 0: no pause, the one-shot play starts over.
      {"a pause of 0.5", {{"fps", "10"}, {"maxWaitInterval", "0.5"}}, {1, 2, 3, 4, 5, 5, 1, 2}, true},
      {"frames 0,1,2,1", {{"fps", "10"}, {"loop", "true"}, {"frames", "0,1,2,1"}}, {1, 2, 1, 0, 1, 2, 1, 0}, false},
      {"fps 10.9 is 10", {{"fps", "10.9"}, {"loop", "true"}}, {1, 2, 3, 4, 5, 0, 1, 2}, false},
  };
  for (const Case& c : cases) {
    StandInWorld world;
    BackgroundAnimation decor(Vector2D(10, 5), Vector2D(1, 1), coin(c.properties));
    std::vector<int> frames;
    bool stopped = false;
    // Steps of a tenth of a second: one frame each.
    for (int i = 0; i < 20; ++i) {
      world.step(&decor, 1, 0.1f);
      if (frames.size() < c.frames.size()) frames.push_back(decor.getFrame());
      stopped = stopped || !decor.getAnimation()->isPlaying();
    }
    // It plays from its construction: the first update shows the second step.
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_EQ(stopped, c.stops) << c.what;
  }
}

TEST(BackgroundAnimationGl, DirectionLeftMirrorsAStandingOneAndAFlyerFacesItsFlight) {
  StandInWorld world;
  BackgroundAnimation banner(Vector2D(10, 5), Vector2D(1, 1), coin({{"direction", "left"}, {"loop", "true"}}));
  world.step(&banner, 3);
  EXPECT_EQ(banner.getSize(), Vector2D(-0.75f, 0.75f));

  seedRandom(5);
  BackgroundAnimation bird(Vector2D(15, 8), Vector2D(10, 4),
                           coin({{"direction", "left"}, {"flying", "true"}, {"speed", "2"}, {"loop", "true"}}));
  EXPECT_EQ(bird.getSize(), Vector2D(0, 0));
  int left = 0;
  int right = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    float before = bird.getPosition().x;
    world.step(&bird);
    float moved = bird.getPosition().x - before;
    EXPECT_EQ(std::fabs(bird.getSize().x), 0.75f);
    if (moved < 0.0f) {
      EXPECT_LT(bird.getSize().x, 0.0f);
      ++left;
    } else {
      EXPECT_GT(bird.getSize().x, 0.0f);
      ++right;
    }
  }
  EXPECT_GT(left, 600);
  EXPECT_GT(right, 600);
}

// A long seeded run in rectangles of several heights (two lower than a step
// of the path): every way point stays inside, the flyer moves in every
// frame (it never stands at an edge), keeps within about a third of a tile
// of its rectangle where its curve bends out past a way point on an edge,
// and turns at both sides.
TEST(BackgroundAnimationGl, AFlyerMovesInEveryFrameAboutItsRectangleAndTurnsAtItsSides) {
  for (float height : {0.0f, 1.0f, 3.0f, 10.0f}) {
    StandInWorld world;
    seedRandom(17);
    BackgroundAnimation bird(Vector2D(20, 10), Vector2D(10, height),
                             coin({{"flying", "true"}, {"speed", "3"}, {"allowRotation", "true"}, {"loop", "true"}}));
    const float minX = 15.0f, maxX = 25.0f, minY = 10.0f - height / 2.0f, maxY = 10.0f + height / 2.0f;
    EXPECT_EQ(bird.getFlightMinX(), minX);
    EXPECT_EQ(bird.getFlightMaxY(), maxY);
    float leftmost = 20.0f;
    float rightmost = 20.0f;
    float farthest = 0.0f;  // beyond the rectangle
    int pointsOutside = 0;
    int still = 0;
    Vector2D last = bird.getPosition();
    for (int i = 0; i < 10 * 60 * 60; ++i) {
      world.step(&bird);
      Vector2D p = bird.getPosition();
      if (p == last) ++still;
      last = p;
      farthest = std::max({farthest, minX - p.x, p.x - maxX, minY - p.y, p.y - maxY});
      for (const PathFollower::WayPoint& w : bird.getPath().points) {
        if (w.position.x < minX || w.position.x > maxX || w.position.y < minY || w.position.y > maxY) ++pointsOutside;
      }
      leftmost = std::min(leftmost, p.x);
      rightmost = std::max(rightmost, p.x);
    }
    EXPECT_EQ(pointsOutside, 0) << "height " << height;
    EXPECT_EQ(still, 0) << "height " << height;
    EXPECT_LT(farthest, 0.5f) << "height " << height;
    EXPECT_LT(leftmost, minX + 1.0f) << "height " << height;
    EXPECT_GT(rightmost, maxX - 1.0f) << "height " << height;
    EXPECT_TRUE(std::isfinite(bird.getAngle()));
  }
}
