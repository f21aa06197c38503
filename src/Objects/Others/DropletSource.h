#pragma once

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

// A point of the level ("dropletSource") from which one animated drop of
// "image" falls at a time, at "dropSpeed" tiles a second, until the flags
// layer stops it; it stays where it landed until the next drop starts from
// the source, "delay" seconds after the previous start (the first after a
// random part of the delay, so that sources side by side drip out of step).
// The drop belongs to the source, not to the level's objects. Runs only
// near the camera. Kind 18.
class DropletSource : public GameObject {
 public:
  // The drop: falling while active, drawn while visible. Kind 0.
  class Droplet : public GameObject {
   public:
    // Animates every frame of the sheet at 12 a second; owns the sheet.
    Droplet(const Vector2D& position, FrameList* sheet);
    ~Droplet() override;
    void update(float dt, LevelContext* level) override;

    float fallSpeed;  // tiles a second
    Animation animation;
  };

  DropletSource(const Vector2D& position, const PropertyMap& properties);
  ~DropletSource() override;

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;

  const Droplet& getDroplet() const { return droplet; }
  float getDropTimer() const { return dropTimer; }
  float getDropSpeed() const { return dropSpeed; }
  float getDelay() const { return delay; }

 private:
  Droplet droplet;
  float dropTimer;  // seconds until the next drop may start
  float dropSpeed;
  float delay;
};
