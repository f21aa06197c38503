#pragma once

#include <string>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class FrameList;

// A character of the level who speaks to the heroes: while the active hero
// stands within three tiles, it shows a speech bubble ("message", or the
// picture "messageImage") for "messageTime" seconds and moves its mouth;
// otherwise it idles and blinks now and then. The action button (X) near it
// opens the full-screen picture "popupScreenImage". Once the key registry
// holds the names of its "key" list it falls silent for good. Its "image"
// holds the frames rest, talking (two) and eyes closed; without one the
// friend is invisible but still speaks. Kind 15.
class Friend : public GameObject {
 public:
  Friend(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~Friend() override;

  void update(float dt, LevelContext* level) override;
  // One value: whether it has fallen silent, as a byte.
  int32_t savedValueCount() override { return 1; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  // Without "messageTime": 4 seconds without a text, else 1.5 seconds or a
  // quarter second per blank in the text and half a second more, whichever
  // is longer.
  static float defaultMessageTime(const std::string& text);

  bool isDone() const { return done; }
  float getMessageTime() const { return messageTime; }
  float getMessageTimer() const { return messageTimer; }
  const std::string& getMessage() const { return message; }
  const Animation& getAnimation() const { return animation; }
  int getBlinkSequence() const { return blinkSequence; }
  int getTalkSequence() const { return talkSequence; }

 private:
  void play(int sequence);

  Animation animation;
  int blinkSequence;  // -1 without an image
  int talkSequence;
  std::string message;
  FrameList* messageImage;  // owned; null without one
  float messageTime;
  float messageTimer;  // -1 while the hero is far
  Vector2D messagePos;  // (0, 0): above the friend
  bool messagePosScreen;
  std::string popupScreenImage;
  float blinkTimer;
  bool facingLeft;
  std::string key;
  bool done;
};
