// Guided tour stops: what they hand to the level, and how often.
#include <gtest/gtest.h>

#include "Objects/Others/GuidedTour.h"
#include "support/StandInWorld.h"

TEST(GuidedTourGl, HandsItsStopOnceInItsFirstUpdate) {
  StandInWorld world;
  GuidedTour stop(Vector2D(60, 4), {{"sequence", "2.9"}, {"time", "3.5"}});
  EXPECT_EQ(stop.getKind(), 0);
  EXPECT_FALSE(stop.isVisible());
  world.step(&stop);
  std::list<TourStep*> stops = world.level.getTourStops();
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops.front()->sequence, 2);
  EXPECT_EQ(stops.front()->position, Vector2D(60, 4));
  EXPECT_EQ(stops.front()->time, 3.5f);
  world.step(&stop, 10);
  EXPECT_TRUE(world.level.getTourStops().empty());

  // No "sequence": no stop; no "time": one second.
  GuidedTour none(Vector2D(1, 1), {{"time", "2"}});
  world.step(&none, 3);
  EXPECT_TRUE(world.level.getTourStops().empty());
  GuidedTour plain(Vector2D(1, 1), {{"sequence", "0"}});
  EXPECT_EQ(plain.getTime(), 1.0f);
}
