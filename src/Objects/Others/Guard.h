#pragma once

#include <string>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class FrameList;
class Sound;

// A character who bars a passage: he keeps the cells of his rectangle solid
// and lets the hero through once the hero comes near while the key registry
// holds every name of his "key" list (nothing is taken). Without them he
// plays his blocking animation and says his block message once per
// approach ("Pay up!", or "blockMessage", or the picture
// "blockMessageImage"); with them he says his thank-you message ("Thank
// you...", "thankyouMessage" or "thankyouMessageImage"), plays "sound" and
// frees the cells for good. "image" and "blockImage" are his idle and
// blocking sheets; "direction" "left" mirrors him. Kind 14.
class Guard : public GameObject {
 public:
  Guard(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~Guard() override;

  void update(float dt, LevelContext* level) override;
  // One value: whether the hero has been let through, as a byte.
  int32_t savedValueCount() override { return 1; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  bool isPaid() const { return paid; }
  bool facesLeft() const { return facingLeft; }
  const Animation& getAnimation() const { return animation; }
  int getIdleSequence() const { return idleSequence; }
  int getBlockSequence() const { return blockSequence; }
  const std::string& getBlockMessage() const { return blockMessage; }
  const std::string& getThankyouMessage() const { return thankyouMessage; }
  FrameList* getBlockMessageImage() const { return blockMessageImage; }
  FrameList* getThankyouMessageImage() const { return thankyouMessageImage; }

 private:
  // The text, or the picture when there is one, above the guard's head.
  void say(LevelContext* level, const std::string& text, FrameList* picture);

  bool facingLeft;
  Animation animation;
  int idleSequence;
  int blockSequence;
  std::string key;
  bool paid;
  int areaTop;
  int areaLeft;
  int areaWidth;
  int areaHeight;
  std::string blockMessage;
  FrameList* blockMessageImage;  // owned; null without one
  std::string thankyouMessage;
  FrameList* thankyouMessageImage;  // owned; null without one
  Sound* sound;                     // owned; null without "sound"
};
