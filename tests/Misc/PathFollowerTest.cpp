#include <gtest/gtest.h>

#include "Misc/PathFollower.h"

namespace {

TEST(PathFollower, PointsGetDurationsFromTheSpeedAndChordTangents) {
  PathFollower path;
  path.speed = 2;
  path.addPoint(Vector2D(0, 0));
  path.addPoint(Vector2D(10, 0));
  path.addPoint(Vector2D(10, 10));
  ASSERT_EQ(path.points.size(), 3u);
  EXPECT_FLOAT_EQ(path.points[0].duration, 0);
  EXPECT_FLOAT_EQ(path.points[1].duration, 5.001f);
  EXPECT_FLOAT_EQ(path.points[2].duration, 5.001f);
  EXPECT_EQ(path.points[0].tangent, Vector2D(0, 0));
  EXPECT_EQ(path.points[1].tangent, Vector2D(10, 0));  // unchanged by the third point
  EXPECT_EQ(path.points[2].tangent, Vector2D(0, 10));
  EXPECT_EQ(path.lastPoint(), Vector2D(10, 10));
  EXPECT_TRUE(path.needsPoints());
  path.addPoint(Vector2D(10, 10));  // a repeated point still takes a little time
  EXPECT_FLOAT_EQ(path.points[3].duration, 0.001f);
  EXPECT_FALSE(path.needsPoints());
}

TEST(PathFollower, FollowsTheHermiteCurveAndDropsPassedPoints) {
  PathFollower path;
  path.speed = 2;
  EXPECT_EQ(path.position(), Vector2D(0, 0));  // nothing queued
  path.addPoint(Vector2D(0, 0));
  path.advance(3);  // one point: time runs, nothing is dropped
  EXPECT_EQ(path.position(), Vector2D(0, 0));
  EXPECT_EQ(path.points.size(), 1u);
  path.elapsed = 0;

  path.addPoint(Vector2D(10, 0));
  path.advance(2.5f);
  // Not the midpoint: the first point's tangent is 0, the second's (10, 0).
  float s = 2.5f / 5.001f;
  float expected = (3 * s * s - 2 * s * s * s) * 10 + (s * s * s - s * s) * 10;
  EXPECT_NEAR(path.position().x, expected, 1e-5);
  EXPECT_NEAR(path.position().x, 3.749f, 1e-3);
  EXPECT_FLOAT_EQ(path.position().y, 0);

  path.addPoint(Vector2D(10, 10));
  path.elapsed = 0;
  path.advance(6);
  EXPECT_NEAR(path.elapsed, 6 - 5.001f, 1e-5);
  ASSERT_EQ(path.points.size(), 2u);
  EXPECT_EQ(path.points[0].position, Vector2D(10, 0));
  // On the second segment, just after its start.
  Vector2D p = path.position();
  EXPECT_GT(p.x, 10);  // the incoming tangent (10, 0) carries it on to the right first
  EXPECT_GT(p.y, 0);

  // Run past the end: the last point is where it stays.
  path.advance(100);
  EXPECT_EQ(path.points.size(), 1u);
  EXPECT_EQ(path.position(), Vector2D(10, 10));
}

TEST(PathFollower, ASegmentOfNoDurationIsAtItsEnd) {
  PathFollower path;
  path.addPointWithDuration(Vector2D(0, 0), 0);
  path.addPointWithDuration(Vector2D(4, 2), 0);
  EXPECT_EQ(path.position(), Vector2D(4, 2));
}

TEST(PathFollowerDeathTest, ZeroSpeedAndAnEmptyQueueAreProgrammingErrors) {
  PathFollower path;
  EXPECT_DEATH(path.lastPoint(), "!points.empty\\(\\)");
  path.speed = 0;
  path.addPoint(Vector2D(0, 0));  // the first point needs no speed
  EXPECT_DEATH(path.addPoint(Vector2D(1, 0)), "speed != 0");
}

}  // namespace
