/*
 * Simulates and draws short-lived sprite particles. Both constructors lay down the same start
 * values, override some of them from properties or from a preset row, and spawn the particles at
 * once. The min and max fields then serve twice: initParticle draws each particle's values between
 * them, and update compares the two halves of a pair to decide on fading, braking or speeding up,
 * growing or shrinking. Expired particles are either restarted at the effect's position or left
 * invisible, and once none is alive the effect asks the level to remove it.
 */
#include "Objects/Others/ParticlesEffect.h"

#include <cmath>
#include <string>
#include <vector>

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Log.h"
#include "Misc/NumberText.h"
#include "Misc/Utilities.h"

namespace {

// A pair of the preset table; NAN keeps the start value.
struct Range {
  float min;
  float max;
};
// NAN can mark a value as not set because it is no usable setting, whereas 0 is a real value in
// several rows.
const float KEEP = NAN;
const Range KEEP_RANGE = {KEEP, KEEP};

struct Preset {
  int count;  // -1 keeps the start value
  bool loop;
  bool randomDirection;
  Range speed;
  Range acceleration;
  Range transparency;
  float fade;
  Range rotationSpeed;
  Range lifetime;
  Range scale;
  Range directionAngle;
};

// The row number is the preset number, so reordering the rows changes what callers get. A pair
// written high to low, such as the scale {1.5, 0.5}, tells update the direction: here the particle
// shrinks.
const Preset PRESETS[] = {
    {2, false, true, KEEP_RANGE, KEEP_RANGE, KEEP_RANGE, 0.9f, KEEP_RANGE, {1.0f, 2.0f}, {1.5f, 0.5f}, KEEP_RANGE},
    {-1, false, false, {0.5f, 2.0f}, {0.5f, 1.0f}, KEEP_RANGE, KEEP, KEEP_RANGE, {0.5f, 1.0f}, {0.7f, 0.2f}, KEEP_RANGE},
    {-1, false, true, {0.5f, 2.0f}, {0.5f, 1.0f}, KEEP_RANGE, KEEP, KEEP_RANGE, KEEP_RANGE, {0.5f, 1.0f}, KEEP_RANGE},
    {1, false, false, {2.0f, 5.0f}, {1.0f, 5.0f}, {0.9f, 1.0f}, KEEP, KEEP_RANGE, {1.0f, 2.5f}, {1.0f, 3.0f}, KEEP_RANGE},
    {1, false, false, {1.0f, 3.0f}, {1.0f, 3.0f}, {0.9f, 1.0f}, KEEP, {0.4f, 1.0f}, {0.5f, 1.5f}, {1.0f, 2.0f}, KEEP_RANGE},
    {1, false, false, {1.0f, 3.0f}, {1.0f, 3.0f}, {0.9f, 1.0f}, KEEP, {0.4f, 1.0f}, {0.5f, 1.5f}, {0.8f, 1.5f}, KEEP_RANGE},
    {3, false, true, {1.0f, 2.0f}, {1.0f, 2.0f}, KEEP_RANGE, KEEP, {1.0f, 3.0f}, {0.5f, 1.9f}, {0.3f, 1.3f}, KEEP_RANGE},
    {1, false, true, {1.0f, 2.0f}, {1.0f, 2.0f}, {1.0f, 1.0f}, KEEP, {0.0f, 0.0f}, {0.3f, 0.3f}, {0.75f, 1.25f}, KEEP_RANGE},
    {1, false, true, {1.0f, 2.0f}, {1.0f, 2.0f}, {1.0f, 1.0f}, KEEP, {0.0f, 0.0f}, {0.3f, 0.3f}, {0.5f, 0.75f}, KEEP_RANGE},
    {8, false, false, {1.0f, 2.0f}, {1.0f, 2.0f}, {0.1f, 1.0f}, KEEP, {0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 0.2f}, KEEP_RANGE},
    {8, false, false, {1.0f, 2.0f}, {2.0f, 4.0f}, {0.5f, 1.0f}, KEEP, {0.0f, 0.0f}, {0.5f, 1.5f}, {0.5f, 1.0f}, KEEP_RANGE},
    {3, true, false, {0.8f, 1.7f}, {2.0f, 1.0f}, {0.4f, 1.0f}, 0.7f, {0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, 1.5f}, {70.0f, 110.0f}},
    {3, false, false, {1.0f, 2.0f}, {4.0f, 0.5f}, {0.4f, 1.0f}, 0.7f, {0.5f, 2.0f}, {0.3f, 1.5f}, {2.0f, 1.0f}, {50.0f, 130.0f}},
};
const int PRESET_COUNT = static_cast<int>(sizeof PRESETS / sizeof PRESETS[0]);

// The isnan test is needed, as NAN compares unequal even to itself.
void apply(float value, float& field) {
  if (!std::isnan(value)) field = value;
}

void apply(const Range& range, float& min, float& max) {
  apply(range.min, min);
  apply(range.max, max);
}

// "a,b" (adjacent commas count as one) into a pair; a number that is missing
// or no finite number keeps the value the pair had.
void readPair(const PropertyMap& properties, const char* key, float& min, float& max) {
  auto found = properties.find(key);
  if (found == properties.end()) return;
  std::vector<std::string> numbers;
  std::string current;
  // The added comma closes the last number, so "1,,2" yields 1 and 2. A leading comma is skipped
  // too: ",5" sets the first value to 5 and leaves the second as it was.
  for (char c : found->second + ",") {
    if (c != ',') {
      current += c;
    } else if (!current.empty()) {
      numbers.push_back(current);
      current.clear();
    }
  }
  float* fields[2] = {&min, &max};
  for (size_t i = 0; i < 2; ++i) {
    double value = i < numbers.size() ? readDouble(numbers[i]) : NAN;
    // A lone number can turn the order of a pair: a scale of "2" gives 2 and the start value 1,
    // which update treats as shrinking.
    if (std::isfinite(value)) {
      *fields[i] = static_cast<float>(value);
    } else {
      Log::game("Particle effect property %s=\"%s\": value %zu is missing or no number, kept", key,
                found->second.c_str(), i + 1);
    }
  }
}

float between(float a, float b) { return static_cast<float>(randomDoubleBetween(a, b)); }

}  // namespace

void ParticlesEffect::setStartValues() {
  loop = false;
  particleCount = 5;
  minInitialSpeed = 0.5f;
  maxInitialSpeed = 3.0f;
  minAcceleration = 0.5f;
  maxAcceleration = 1.0f;
  minTransparency = 0.9f;
  maxTransparency = 1.0f;
  fadeFactor = 0.5f;
  minRotationSpeed = 0.0f;
  maxRotationSpeed = 0.0f;
  minLifetime = 1.0f;
  maxLifetime = 3.0f;
  minScale = 0.0f;
  maxScale = 1.0f;
  minDirectionAngle = 0.0f;
  maxDirectionAngle = 180.0f;
  randomDirection = false;
}

ParticlesEffect::ParticlesEffect(const Vector2D& startPosition, const PropertyMap& properties)
    : ownsImage(true) {
  setStartValues();
  loop = propertyOr(properties, "loop", "") != "false";
  randomDirection = propertyOr(properties, "randomDirection", "") == "true";
  image = new FrameList(propertyOr(properties, "image", "objects/sand_cloud.png"), false);
  frame = 0;
  auto count = properties.find("noOfParticles");
  if (count != properties.end()) {
    // Only the upper end is limited here; with zero or a negative count spawnParticles makes no
    // particles.
    particleCount = clampToInt(readDouble(count->second));
    if (particleCount > MAX_PARTICLES) {
      Log::game("Particle effect with %d particles cut down to %d", particleCount, MAX_PARTICLES);
      particleCount = MAX_PARTICLES;
    }
  }
  readPair(properties, "minMaxInitialSpeed", minInitialSpeed, maxInitialSpeed);
  readPair(properties, "minMaxAcceleration", minAcceleration, maxAcceleration);
  readPair(properties, "minMaxTransparency", minTransparency, maxTransparency);
  readPair(properties, "minMaxRotationSpeed", minRotationSpeed, maxRotationSpeed);
  readPair(properties, "minMaxLifetime", minLifetime, maxLifetime);
  readPair(properties, "minMaxScale", minScale, maxScale);
  readPair(properties, "minMaxDirectionAngle", minDirectionAngle, maxDirectionAngle);
  auto fade = properties.find("fadeFactor");
  if (fade != properties.end()) {
    double value = readDouble(fade->second);
    if (std::isfinite(value)) fadeFactor = static_cast<float>(value);
  }
  position = startPosition;
  active = true;
  visible = true;
  spawnParticles();
}

ParticlesEffect::ParticlesEffect(const Vector2D& startPosition, int preset,
                                 FrameList* particleImage, int particleFrame)
    : ownsImage(false) {
  setStartValues();
  image = particleImage;
  frame = particleFrame;
  position = startPosition;
  active = true;
  visible = true;
  // An effect left without particles finds none alive in its first update and asks for its removal
  // there.
  if (preset < 0 || preset >= PRESET_COUNT) return;
  applyPreset(preset);
  spawnParticles();
}

ParticlesEffect::~ParticlesEffect() {
  if (ownsImage) delete image;
}

void ParticlesEffect::applyPreset(int preset) {
  const Preset& p = PRESETS[preset];
  if (p.count >= 0) particleCount = p.count;
  loop = p.loop;
  randomDirection = p.randomDirection;
  apply(p.speed, minInitialSpeed, maxInitialSpeed);
  apply(p.acceleration, minAcceleration, maxAcceleration);
  apply(p.transparency, minTransparency, maxTransparency);
  apply(p.fade, fadeFactor);
  apply(p.rotationSpeed, minRotationSpeed, maxRotationSpeed);
  apply(p.lifetime, minLifetime, maxLifetime);
  apply(p.scale, minScale, maxScale);
  apply(p.directionAngle, minDirectionAngle, maxDirectionAngle);
}

void ParticlesEffect::spawnParticles() {
  for (int i = 0; i < particleCount; ++i) {
    Particle particle = Particle();
    initParticle(particle, position);
    particles.push_back(particle);
  }
}

// Serves both the first spawn and the rebirth in update, so it must set every field: anything left
// out would carry over from the particle's former life.
void ParticlesEffect::initParticle(Particle& p, const Vector2D& at) {
  double dx;
  double dy;
  if (randomDirection) {
    float a = static_cast<float>(randomDoubleBetween(0.0, 6.283));
    dx = std::cos(static_cast<double>(a));
    dy = std::sin(static_cast<double>(a));
  } else {
    // Dividing by 57.3 turns degrees into radians: 70 to 110 become about 1.22 to 1.92.
    float a = static_cast<float>(randomDoubleBetween(static_cast<double>(minDirectionAngle) / 57.3,
                                                     static_cast<double>(maxDirectionAngle) / 57.3));
    dx = std::cos(static_cast<double>(a));
    // The minus makes 90 degrees point towards smaller y, so the start values 0 to 180 cover the
    // half circle on that side.
    dy = -std::sin(static_cast<double>(a));
  }
  Vector2D direction(static_cast<float>(dx), static_cast<float>(dy));
  float speed = between(minInitialSpeed, maxInitialSpeed);
  float acceleration = between(minAcceleration, maxAcceleration);
  float alpha = between(minTransparency, maxTransparency);
  float lifetime = between(minLifetime, maxLifetime);
  float scale = between(minScale, maxScale);
  float rotationSpeed = between(minRotationSpeed, maxRotationSpeed);
  p.x = at.x;
  p.y = at.y;
  p.vx = direction.x * speed;
  p.vy = direction.y * speed;
  p.ax = direction.x * acceleration;
  p.ay = direction.y * acceleration;
  p.lifetime = lifetime;
  p.alpha = alpha;
  p.fadeFactor = fadeFactor;
  p.age = 0.0f;
  p.scale = scale;
  p.rotation = 0.0f;
  p.rotationSpeed = rotationSpeed;
}

void ParticlesEffect::update(float dt, LevelContext* level) {
  bool alive = false;
  for (Particle& p : particles) {
    p.age += dt;
    // A lifetime of 0 switches off both tests, so such a particle keeps the effect alive even when
    // it has faded out.
    bool expired = p.lifetime != 0.0f && (p.age >= p.lifetime || p.alpha <= 0.0f);
    if (expired) {
      if (!loop) {
        p.alpha = 0.0f;
        continue;
      }
      initParticle(p, position);
    }
    // The loss is a share of what is left: alpha 1 with a factor of 0.9 and a step of 0.1 seconds
    // falls to 0.91, then to about 0.83. Equal bounds mean no fading.
    if (minTransparency != maxTransparency) p.alpha -= p.alpha * dt * p.fadeFactor;
    // A rising pair brakes and a falling pair speeds up; equal bounds keep the speed constant.
    // Braking does not stop at zero: speed 1 with acceleration 1 stands still after one second and
    // then drifts back.
    if (minAcceleration < maxAcceleration) {
      p.vx -= p.ax * dt;
      p.vy -= p.ay * dt;
    } else if (minAcceleration > maxAcceleration) {
      p.vx += p.ax * dt;
      p.vy += p.ay * dt;
    }
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.rotation += p.rotationSpeed * dt;
    // Growth is proportional too, 1.0 becoming 1.1 in a step of 0.1 seconds. It stops after the
    // step that reaches the bound, so the scale may end slightly past it. A particle starting at
    // scale 0 stays at 0.
    if (minScale < maxScale && p.scale < maxScale) {
      p.scale += p.scale * dt;
    } else if (minScale > maxScale && p.scale > maxScale) {
      p.scale -= p.scale * dt;
    }
    alive = true;
  }
  // Reborn particles count as alive, so a looping effect that has particles does not end here.
  if (!alive) {
    particles.clear();
    if (level) level->removeObject(this);
  }
}

void ParticlesEffect::draw(LevelContext* level) {
  if (!image || !level || !level->getEnvironment()) return;
  Environment* env = level->getEnvironment();
  Vector2D zoom = env->getZoom();
  for (const Particle& p : particles) {
    // Written as a negation so that an alpha that is not a number is skipped as well.
    if (!(p.alpha > 0.0f)) continue;
    // Transparency bounds beyond 0 to 1 must not wrap the alpha byte.
    int alpha = clampToInt(p.alpha * 255.0f);
    if (alpha > 255) alpha = 255;
    image->drawTransformed(env->worldToView(Vector2D(p.x, p.y)), frame, p.rotation,
                           makeColor(255, 255, 255, alpha), zoom * p.scale);
  }
}
