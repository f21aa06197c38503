#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "Core/LevelStats.h"
#include "Core/TourStep.h"
#include "Misc/Vector2D.h"
#include "Shell/InputListener.h"

class Environment;
class GameObject;
class Hud;
class LevelContext;
class ObjectRepository;
class Player;
class Sound;

// Runs one level from its TMX file: loads the map, the objects and the
// heroes, runs the frames with their camera effects (hero switch, teleport,
// guided walk, guided tour) and level events, draws the level, moves the
// progress made in it into the progress model and writes and reads the level
// state stream that lets a saved game resume inside the level.
//
// LevelManager.cpp holds loading, unloading and the progress store;
// LevelState.cpp the level state stream; LevelFrame.cpp the frame and the
// drawing; LevelEvents.cpp the end-of-frame events and the level's end.
//
// The level screen owns it, gives it the HUD, loads it and drives it. The
// running level is reached through Game::levelManager.
class LevelManager : public InputListener {
 public:
  // Registers with the input dispatcher.
  explicit LevelManager(const std::string& levelFile);
  // Unregisters and releases whatever unloadLevel has not.
  virtual ~LevelManager();

  // The level hands the touches to the on-screen game pad; buttons are polled.
  void touchUpdate(const TouchList& touches) override;
  void buttonUpdate(int, bool, bool) override {}
  void resetInput() override {}

  // Before loadLevel; not owned.
  void setHud(Hud* value) { hud = value; }
  Hud* getHud() const { return hud; }
  // Builds the level. A level file the loader refuses stops the program
  // with the loader's reason in the log, as missing content does.
  void loadLevel();
  void unloadLevel();
  bool isLoaded() const { return environment != nullptr; }

  // One frame of dt seconds, and the drawing of the level (not the HUD).
  void update(float dt);
  // One frame run while the level's screen loads, before it is on the stack:
  // everything moves into place, but no event of it changes screens.
  void settle(float dt);
  // Whether the frame running now is that settling frame.
  bool isSettling() const { return settling; }
  void draw();
  // Steps of update.
  void updateTourCamera();
  void updateTourMove(float dt);
  void updatePlayerSwitch(float dt);
  void updateCamera(float dt);  // the teleport
  void updatePlayers(float dt);
  void updateObjects(float dt);
  void keepControlledHeroOnTop();
  void updateSkyline();
  void updateHud();
  // The end-of-frame events (LevelEvents.cpp).
  void processLevelEvents();
  void completeLevel();

  // Silences the looping ambient sounds while another screen has the focus.
  void stopSoundSources();

  int getScore() const;
  int getLives() const;
  float getTime() const;
  // The three together, as the progress model reads them.
  LevelStats getStats() const;
  // Moves the level's score, energies, collected items and (when completed)
  // lives into the progress model.
  void storeProgress(bool completed);

  // The level state stream (LevelState.cpp). loadLevelState applies a stream
  // only when it was written for this level (its check value matches) and is
  // complete; otherwise the level stays as it was, a line says why, and the
  // result is false.
  void saveLevelState(std::ostream& out);
  bool loadLevelState(std::istream& in);
  // The sum of the saved value counts of every object, heroes included.
  int32_t checksum() const;

  bool hasTourStops() const { return !tourStops.empty(); }
  bool isTourActive() const { return tourIndex >= 0; }
  // Starts the guided tour when none runs.
  void resetTourTimer();

  LevelContext* getContext() const { return context; }
  ObjectRepository* getRepository() const { return repository; }
  Environment* getEnvironment() const { return environment; }
  Environment* getSkyline() const { return skyline; }
  // The controlled hero; null during a hero switch.
  Player* controlledHero() const;
  // Where a hero stands in the repository now; -1 when it is not there.
  int repositoryIndexOf(const GameObject* object) const;

  // The skyline zoom for a background of W x H pixels on a w x h screen.
  static float skylineZoom(float width, float height, float screenWidth, float screenHeight);
  // Seconds of a tour move between two points: 1 to 4.
  static float tourMoveDuration(const Vector2D& from, const Vector2D& to);
  // The tour camera's ease: b - c/2 (cos(3.1415 t / d) - 1).
  static float tourEase(float t, float b, float c, float d);
  // The x and y of a "destination" text, in whole tiles; 0 for a missing number.
  static Vector2D parseDestination(const std::string& text);
  // The process-wide frame parity, flipped once per update.
  static int frameParity();
  static void resetFrameParity();

  const float switchDuration;
  const float teleportDuration;
  std::string levelFile;
  std::string musicName;
  Environment* environment;  // owned
  Environment* skyline;      // owned; null when the level has none
  ObjectRepository* repository;  // owned
  // The heroes in load order; the context points at this list. They are
  // found in the repository by pointer, never by a recorded index, since
  // objects that leave the level shift the indices.
  std::vector<Player*> players;
  LevelContext* context;  // owned
  bool menuRequested;
  int switchFrom;
  int switchTo;
  float switchTimer;  // -1 when no switch runs
  float brightness;   // 1 normal, 0 black
  Vector2D teleportTarget;
  float teleportTimer;  // -1 when no teleport runs
  std::string exitMessage;
  int autoWalkIndex;  // the hero on a guided walk; -1 when none
  Hud* hud;           // not owned
  Sound* switchSound;    // owned
  Sound* treasureSound;  // owned
  // The tour stops in sequence order. The level owns the stops handed to its
  // context and deletes them when a new list replaces them and at the end.
  std::vector<TourStep*> tourStops;
  int tourIndex;  // the next stop; -1 when no tour runs
  float tourSegmentTimer;  // -1 between moves
  float tourSegmentDuration;
  Vector2D tourFrom;
  Vector2D tourTo;

 private:
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  void loadSkyline(const std::string& name);
  void deleteTourStops();
  void takeTourStops();
  void processTrigger();
  // Set by the events of a frame that end the level's play (game over, its
  // completion): the frame's menu and shop buttons are not acted on.
  bool playEnded;
  // True during the settling frame that runs before the level's screen is on
  // the stack: nothing of that frame may change screens.
  bool settling;
  void startTeleport(const std::string& destination);
  void applyLevelState(std::istream& in);
  void forEachSavedObject(const std::function<void(GameObject*)>& visit);
};
