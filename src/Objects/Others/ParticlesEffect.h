#pragma once

#include <vector>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

// A handful of sprite particles that fly out from the object's position,
// fade, turn, grow or shrink and disappear, all drawn with one frame of one
// frame list. Either placed in a level (configured by its properties, and
// usually looping so that its particles are reborn) or made at run time as a
// burst of a numbered preset by pick-ups, walls, enemies, the heroes and
// regions. Either way every particle is spawned at construction, and the
// effect asks the level to remove it in the first update that finds none
// alive. Kind 0: it runs and draws only near the camera. Nothing is saved.
class ParticlesEffect : public GameObject {
 public:
  struct Particle {
    float x, y;          // tiles
    float vx, vy;        // tiles per second
    float ax, ay;        // tiles per second squared, along the start direction
    float lifetime;      // seconds; 0 never expires
    float alpha;         // 0 to 1
    float fadeFactor;
    float age;
    float scale;
    float rotation;      // radians
    float rotationSpeed; // radians per second
  };

  // Above this many particles a level effect is cut down (each costs a
  // sprite in the frame's batch).
  static const int MAX_PARTICLES = 256;

  // The level form: "loop" (anything but "false" loops), "randomDirection"
  // ("true"), "image" (a picture with its ".dim"; "objects/sand_cloud.png"
  // when absent), "noOfParticles" and "fadeFactor", and the pairs
  // "minMaxInitialSpeed", "minMaxAcceleration", "minMaxTransparency",
  // "minMaxRotationSpeed", "minMaxLifetime", "minMaxScale" and
  // "minMaxDirectionAngle" ("first,second"). The effect owns its picture.
  ParticlesEffect(const Vector2D& startPosition, const PropertyMap& properties);
  // A burst of preset 0 to 12 drawn with the caller's frame list, which the
  // caller keeps. Another preset makes an effect without particles.
  ParticlesEffect(const Vector2D& startPosition, int preset, FrameList* particleImage,
                  int particleFrame);
  ~ParticlesEffect() override;

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;

  const std::vector<Particle>& getParticles() const { return particles; }
  bool isLooping() const { return loop; }
  bool hasRandomDirection() const { return randomDirection; }

 private:
  void setStartValues();
  void applyPreset(int preset);
  void spawnParticles();
  void initParticle(Particle& particle, const Vector2D& at);

  bool ownsImage;
  bool loop;
  int particleCount;
  std::vector<Particle> particles;
  float minInitialSpeed, maxInitialSpeed;
  float minAcceleration, maxAcceleration;
  float minTransparency, maxTransparency;
  float fadeFactor;
  float minRotationSpeed, maxRotationSpeed;
  float minLifetime, maxLifetime;
  float minScale, maxScale;
  float minDirectionAngle, maxDirectionAngle;
  bool randomDirection;
};
