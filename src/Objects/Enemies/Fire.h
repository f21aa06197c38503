#pragma once

#include <vector>

#include "Core/Animation.h"
#include "Objects/Enemy.h"

// A strip of burning ground (kind 25) over a rectangle of the level: a row
// of flames two tiles high standing on its top edge, each flame two tiles
// wide and a tile apart and each at its own point of the same looping
// animation, with rising sparks; it hits the hero who touches it or stands
// within half a tile above it. It takes no properties and cannot be put out.
// Its pictures are "enemies/grnd_fire.png" (the flames, anchored at their
// top left) and "objects/fire_particle.png" (the sparks). Never saved.
class Fire : public Enemy {
 public:
  // The rectangle's centre and size in tiles; the fire's position is the
  // rectangle's top-left corner.
  Fire(const Vector2D& centre, const Vector2D& rectangleSize);
  ~Fire() override;

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;

  const Animation& getAnimation() const { return animation; }
  const std::vector<int32_t>& getStartFrames() const { return startFrames; }
  // Whole tiles of the fire's width: one spark emitter each, one flame fewer.
  int getColumns() const;

 private:
  FrameList* fireFrames;  // the animation's sheet
  Animation animation;
  FrameList* particleFrames;
  bool particlesStarted;
  std::vector<int32_t> startFrames;
};
