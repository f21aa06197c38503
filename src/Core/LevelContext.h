#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "Core/KeyRegistry.h"
#include "Core/TourStep.h"
#include "Misc/PropertyMap.h"
#include "Misc/Vector2D.h"

class Environment;
class FrameList;
class GameObject;
class Player;

// The state of one running level that every object sees. Objects never
// change the level directly: during a frame they leave requests here (objects
// to add or remove, HUD tips, speech bubbles, panel messages, the trigger the
// hero stands in, tour stops) and the level carries them out at the end of
// the frame. It also holds the level's counters, its key registry and the ids
// of the objects collected in it. It owns its containers, nothing they point to.
class LevelContext {
 public:
  LevelContext();
  virtual ~LevelContext();

  // Start of a frame: drops the requests of the last one. Durations, the
  // speech position and its screen-space flag stay as they are.
  void resetFrame();

  void addTime(float dt) { levelTime += dt; }
  float getTime() const { return levelTime; }
  void setTime(float time) { levelTime = time; }

  // Counters; none of them clamps.
  int getScore() const { return score; }
  void setScore(int value) { score = value; }
  void addScore(int amount) { score += amount; }
  int getLives() const { return lives; }
  void setLives(int value) { lives = value; }
  void addLife() { ++lives; }
  void loseLife() { --lives; }
  int getEnergy() const { return energy; }
  void setEnergy(int value) { energy = value; }
  int getEnergyLimit() const { return energyLimit; }
  void setEnergyLimit(int value) { energyLimit = value; }
  float getPeakJumpAcceleration() const { return peakJumpAcceleration; }
  void setPeakJumpAcceleration(float value) { peakJumpAcceleration = value; }

  // Level links.
  void setEnvironment(Environment* env) { environment = env; }
  Environment* getEnvironment() const { return environment; }
  void setPlayers(std::vector<Player*>* heroes) { players = heroes; }
  std::vector<Player*>* getPlayers() const { return players; }
  // The first hero in load order that is not switched out; null when every
  // hero is (during a hero switch) or there are none.
  Player* getActivePlayer() const;

  // Requests.
  void addObject(GameObject* object) { addRequests.push_back(object); }
  void removeObject(GameObject* object) { removeRequests.push_back(object); }
  std::vector<GameObject*> getAddRequests() const { return addRequests; }
  std::vector<GameObject*> getRemoveRequests() const { return removeRequests; }
  void addTourStop(TourStep* step) { tourStops.push_back(step); }
  std::list<TourStep*> getTourStops() const { return tourStops; }

  void setTip(const std::string& name, float duration);
  const std::string& getTipName() const { return tipName; }
  float getTipDuration() const { return tipDuration; }
  void setSpeech(const std::string& text, const Vector2D& position, float duration,
                 bool inScreenSpace);
  void setSpeechObject(FrameList* image, const Vector2D& position, float duration,
                       bool inScreenSpace);
  const std::string& getSpeechText() const { return speechText; }
  FrameList* getSpeechObject() const { return speechObject; }
  Vector2D getSpeechPosition() const { return speechPosition; }
  float getSpeechDuration() const { return speechDuration; }
  bool isSpeechInScreenSpace() const { return speechInScreenSpace; }
  void setMessage(const std::string& text, float duration);
  const std::string& getMessageText() const { return messageText; }
  float getMessageDuration() const { return messageDuration; }

  // The trigger region the controlled hero stands in this frame; the last
  // call of a frame wins.
  void setTrigger(PropertyMap* properties) { trigger = properties; }
  PropertyMap* getTrigger() const { return trigger; }

  // Keys: lists of names separated by ",".
  void addKeys(const std::string& keyList) { keyRegistry.addKeys(keyList); }
  bool containsKeys(const KeyCounts& keys) const { return keyRegistry.containsKeys(keys); }
  bool hasKeys(const std::string& keyList) const { return containsKeys(parseKeyList(keyList)); }
  bool useKeys(const std::string& keyList) { return keyRegistry.useKeys(parseKeyList(keyList)); }
  KeyRegistry& getKeyRegistry() { return keyRegistry; }
  const KeyRegistry& getKeyRegistry() const { return keyRegistry; }

  // The context block of the level state file: lives, energy limit, score,
  // level time, the key registry, the collected ids and the jump
  // acceleration, little-endian. Reading empties the registry first but adds
  // to the collected ids; a value whose read fails is 0. False when the
  // block was not read whole.
  void writeState(std::ostream& out) const;
  bool readState(std::istream& in);

  // Persistent ids of the objects collected in this level.
  std::set<int32_t>& getCollectedIds() { return collectedIds; }
  const std::set<int32_t>& getCollectedIds() const { return collectedIds; }

 private:
  LevelContext(const LevelContext&) = delete;
  LevelContext& operator=(const LevelContext&) = delete;

  Environment* environment;
  std::vector<GameObject*> addRequests;
  std::vector<GameObject*> removeRequests;
  std::set<int32_t> collectedIds;
  std::vector<Player*>* players;
  std::list<TourStep*> tourStops;
  std::string tipName;
  std::string speechText;
  std::string messageText;
  FrameList* speechObject;
  Vector2D speechPosition;
  float tipDuration;
  float speechDuration;
  float messageDuration;
  bool speechInScreenSpace;
  PropertyMap* trigger;
  int32_t energy;
  int32_t energyLimit;
  float peakJumpAcceleration;
  KeyRegistry keyRegistry;
  int32_t score;
  int32_t lives;
  float levelTime;
};
