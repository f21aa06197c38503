#pragma once

#include <string>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

// An animated object that answers the magician's magic: when the active
// hero's magic box strikes it while it shows its open animation, it hands
// its properties to the level as the frame's trigger (the level acts on
// their "name") and plays its hit animation once. With a "key" and a
// "closedAnimation" it starts closed, ignores magic, and opens by itself,
// using the keys up, once the key registry holds them. Its size comes from
// its "image". Kind 34.
//
// Its animation texts are the comma kind of the enemies' specifications:
// "first-last", "first-middle-last" or a single frame, each optionally
// followed by "," and a rate (12 frames a second without one).
class MagicCheck : public GameObject {
 public:
  MagicCheck(const Vector2D& centre, const PropertyMap& properties);
  ~MagicCheck() override;

  void update(float dt, LevelContext* level) override;
  // Two values: the struck flag as a byte, then the animation's record.
  int32_t savedValueCount() override { return 2; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  const Animation& getAnimation() const { return animation; }
  int getOpenSequence() const { return openSequence; }
  int getClosedSequence() const { return closedSequence; }
  int getHitSequence() const { return hitSequence; }
  bool isClosed() const { return closedSequence != -1 && animation.getCurrentSequenceIndex() == closedSequence; }
  PropertyMap* getProperties() { return &properties; }

 private:
  Animation animation;
  int openSequence;
  int closedSequence;  // -1 without one
  int hitSequence;     // -1 without one
  PropertyMap properties;
  bool wasHit;
  std::string key;
};
