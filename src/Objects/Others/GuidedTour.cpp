/*
 * Hands its position, sequence and time to the level as one new TourStep, once, and does nothing
 * afterwards or when sequence is -1.
 */
#include "Objects/Others/GuidedTour.h"

#include "Core/LevelContext.h"
#include "Core/TourStep.h"
#include "Misc/Utilities.h"
#include "Objects/ObjectSupport.h"

GuidedTour::GuidedTour(const Vector2D& centre, const PropertyMap& properties)
    : stepAdded(false),
      sequence(truncateToInt(optionalNumber(properties, "sequence", -1.0f))),
      time(optionalNumber(properties, "time", 1.0f)) {
  visible = false;
  position = centre;
}

void GuidedTour::update(float, LevelContext* level) {
  if (stepAdded || sequence == -1) return;
  level->addTourStop(new TourStep{sequence, position, time});
  stepAdded = true;
}
