/*
 * Runs a talking character from the hero's distance and one latch, done. Each update first
 * animates and blinks, then leaves early when the friend is silenced, finds its keys or has no
 * hero within reach; only after these tests does it speak or offer the popup picture. messageTimer
 * counts the time of the present visit and goes back to -1 when the hero leaves, so the message is
 * shown once per visit.
 */
#include "Objects/Others/Friend.h"

#include <algorithm>

#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"

namespace {

// A property that is there and not empty.
bool given(const PropertyMap& properties, const std::string& key) {
  auto found = properties.find(key);
  return found != properties.end() && !found->second.empty();
}

// Gives 1 to 3 seconds: a random 0.5 becomes 2.
float newBlinkTime() { return static_cast<float>(randomDoubleBetween(0.0, 1.0) * 2.0 + 1.0); }

}  // namespace

float Friend::defaultMessageTime(const std::string& text) {
  if (text.empty()) return 4.0f;
  // Eight blanks give 8 * 0.25 + 0.5 = 2.5 seconds; three give 0.75, which is below 1, so the text
  // stays for 1.5.
  float blanks = static_cast<float>(std::count(text.begin(), text.end(), ' '));
  return blanks * 0.25f < 1.0f ? 1.5f : blanks * 0.25f + 0.5f;
}

Friend::Friend(const Vector2D& centre, const Vector2D& areaSize, const PropertyMap& properties)
    : blinkSequence(-1),
      talkSequence(-1),
      messageImage(nullptr),
      messageTime(0.0f),
      messageTimer(-1.0f),
      messagePosScreen(propertyOr(properties, "messagePosScreen", "") == "true"),
      popupScreenImage(propertyOr(properties, "popupScreenImage", "")),
      blinkTimer(newBlinkTime()),
      facingLeft(propertyOr(properties, "direction", "") == "left"),
      key(propertyOr(properties, "key", "")),
      done(false) {
  kind = KIND_FRIEND;
  position = centre;
  size = areaSize;
  if (given(properties, "image")) {
    std::string sheet = properties.at("image");
    int* blink = new int[3]{0, 3, 0};
    blinkSequence = animation.addSequenceFrames(new FrameList(sheet, false), blink, 3, 6.0f, false);
    talkSequence = animation.addSequence(new FrameList(sheet, false), 0, 2, 6.0f, true);
    image = animation.getCurrentImage();
  } else {
    visible = false;
  }
  if (given(properties, "messageImage")) {
    messageImage = new FrameList(properties.at("messageImage"), false);
  } else {
    message = propertyOr(properties, "message", "");
  }
  // This must follow the choice of message: with a picture the text stays empty, so the default is
  // 4 seconds.
  auto time = properties.find("messageTime");
  messageTime = time != properties.end() ? optionalNumber(properties, "messageTime", 0.0f)
                                         : defaultMessageTime(message);
  auto at = properties.find("messageImagePos");
  // messageImagePos wins over messagePos, even for a plain text.
  if (at == properties.end()) at = properties.find("messagePos");
  if (at != properties.end()) messagePos = parseNumberPair(at->second, Vector2D());
}

Friend::~Friend() { delete messageImage; }

// Without an image both sequences are -1, so nothing may be played.
void Friend::play(int sequence) {
  if (visible) animation.play(sequence);
}

void Friend::update(float dt, LevelContext* level) {
  if (visible) {
    animation.update(dt);
    showAnimationFrame(animation, level->getEnvironment());
    if (facingLeft) size.x = -size.x;
    blinkTimer -= dt;
    // The timer runs on during talk, so an overdue blink starts in the update after the blink
    // sequence returns.
    if (blinkTimer <= 0.0f && animation.getCurrentSequenceIndex() == blinkSequence) {
      // From its first step again; while the friend talks the blink waits.
      animation.setFrameIndex(0);
      animation.play(blinkSequence);
      blinkTimer = newBlinkTime();
    }
  }
  if (done) {
    play(blinkSequence);
    messageTimer = -1.0f;
    return;
  }
  if (!key.empty() && level->hasKeys(key)) {
    done = true;
    return;
  }
  Player* hero = level->getActivePlayer();
  if (!hero) return;
  // Distances are compared squared: 9 stands for 3 tiles.
  if (position.distanceSquared(hero->getPosition()) > 9.0f) {
    play(blinkSequence);
    messageTimer = -1.0f;
    return;
  }
  if (messageTimer == -1.0f) messageTimer = 0.0f;
  messageTimer += dt;
  if (messageTimer < messageTime) {
    play(talkSequence);
    // A position of (0, 0) counts as not placed; the bubble then sits at the friend's top edge,
    // whatever messagePosScreen says.
    bool placed = messagePos != Vector2D(0.0f, 0.0f);
    Vector2D at = placed ? messagePos : Vector2D(position.x, position.y - size.y * 0.5f);
    bool screen = placed && messagePosScreen;
    if (messageImage) {
      level->setSpeechObject(messageImage, at, 0.5f, screen);
    } else if (!message.empty()) {
      level->setSpeech(message, at, 0.5f, screen);
    }
  } else {
    play(blinkSequence);
  }
  // The popup does not depend on the message timer, so it still opens after the text has ended.
  if (!popupScreenImage.empty() && InputDispatcher::instance()->isPressed(BUTTON_X)) {
    Game::instance()->showImageScreen(popupScreenImage);
  }
}

void Friend::saveState(std::ostream& out) { EnemyRecord::writeFlag(out, done); }

void Friend::loadState(std::istream& in) { done = EnemyRecord::readFlag(in); }
