/*
 * Gathers what objects ask of the level during one frame and holds the values that outlast it.
 * Requests pile up in lists or overwrite a single slot, and resetFrame empties both before the
 * next frame's are made.
 */
#include "Core/LevelContext.h"

#include "Objects/Players/Player.h"

LevelContext::LevelContext()
    : environment(nullptr), players(nullptr), speechObject(nullptr), tipDuration(0.0f),
      speechDuration(0.0f), messageDuration(0.0f), speechInScreenSpace(false), trigger(nullptr),
      energy(0), energyLimit(4), peakJumpAcceleration(-90.0f), score(0), lives(3),
      levelTime(0.0f) {}

LevelContext::~LevelContext() {}

void LevelContext::resetFrame() {
  // Only the pointers are dropped; the objects behind them are not deleted.
  addRequests.clear();
  removeRequests.clear();
  tourStops.clear();
  tipName.clear();
  speechText.clear();
  messageText.clear();
  speechObject = nullptr;
  trigger = nullptr;
}

Player* LevelContext::getActivePlayer() const {
  // The list is absent until setPlayers supplies it, and single entries may be null too.
  if (!players) return nullptr;
  for (Player* hero : *players) {
    if (hero && !hero->isSwitchedOut()) return hero;
  }
  return nullptr;
}

void LevelContext::setTip(const std::string& name, float duration) {
  tipName = name;
  tipDuration = duration;
}

void LevelContext::setSpeech(const std::string& text, const Vector2D& position, float duration,
                             bool inScreenSpace) {
  speechText = text;
  // Text and picture share one position and duration, so each setter clears the other and the last
  // call wins.
  speechObject = nullptr;
  speechPosition = position;
  speechDuration = duration;
  speechInScreenSpace = inScreenSpace;
}

void LevelContext::setSpeechObject(FrameList* image, const Vector2D& position, float duration,
                                   bool inScreenSpace) {
  speechText.clear();
  speechObject = image;
  speechPosition = position;
  speechDuration = duration;
  speechInScreenSpace = inScreenSpace;
}

void LevelContext::setMessage(const std::string& text, float duration) {
  messageText = text;
  messageDuration = duration;
}
