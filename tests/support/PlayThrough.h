#pragma once

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Core/GameManager.h"
#include "Core/ObjectRepository.h"
#include "Objects/Enemy.h"
#include "Objects/Players/Player.h"
#include "Shell/Game.h"
#include "Shell/GameScreen.h"
#include "Shell/SDL/ShellApp.h"
#include "Shell/ScreenManager.h"
#include "support/SdlEvents.h"
#include "Misc/Utilities.h"

// Playing the demo game by recorded input: the play scripts that lie beside
// the level scripts (tools/content/playthrough/<stage>_<level>.txt) and the
// driver that feeds them to the real program as key presses, one fixed frame
// at a time.
//
// A play script holds one step a line: a number of frames and the keys held
// during them ("40 right jump"); a line without keys lets go of every key.
// Keys: left, right, up, down, jump (Z), attack (X), act (C), switch (V),
// pause (Escape), shop (Tab). "#" starts a comment.

struct PlayStep {
  int line = 0;
  int frames = 0;
  std::set<std::string> keys;
};

// The levels of the demo game flow in the order the map opens them.
struct PlayLevel {
  std::string stage;
  std::string level;
  std::string scriptPath() const {
    return std::string(QUARVL_SOURCE_DIR) + "/tools/content/playthrough/" + stage + "_" + level + ".txt";
  }
  std::string id() const { return stage + "." + level; }
};

inline const std::vector<PlayLevel>& demoPlayLevels() {
  static const std::vector<PlayLevel> levels = {
      {"tutorial", "first"}, {"street", "market"}, {"street", "well"}, {"street", "bridge"},
      {"street", "tower"}};
  return levels;
}

inline SDL_Keycode playKeyCode(const std::string& name) {
  if (name == "left") return SDLK_LEFT;
  if (name == "right") return SDLK_RIGHT;
  if (name == "up") return SDLK_UP;
  if (name == "down") return SDLK_DOWN;
  if (name == "jump") return SDLK_z;
  if (name == "attack") return SDLK_x;
  if (name == "act") return SDLK_c;
  if (name == "switch") return SDLK_v;
  if (name == "pause") return SDLK_ESCAPE;
  if (name == "shop") return SDLK_TAB;
  return SDLK_UNKNOWN;
}

// The steps of a script; false with the reason in error for a file that
// does not open or a line that does not read.
inline bool readPlayScript(const std::string& path, std::vector<PlayStep>& steps, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string count;
    if (!(words >> count)) continue;
    PlayStep step;
    step.line = number;
    char* end = nullptr;
    long frames = std::strtol(count.c_str(), &end, 10);
    if (*end != '\0' || frames < 1 || frames > 100000) {
      error = path + ":" + std::to_string(number) + ": not a frame count: " + count;
      return false;
    }
    step.frames = static_cast<int>(frames);
    std::string key;
    while (words >> key) {
      if (playKeyCode(key) == SDLK_UNKNOWN) {
        error = path + ":" + std::to_string(number) + ": not a key: " + key;
        return false;
      }
      step.keys.insert(key);
    }
    steps.push_back(step);
  }
  return true;
}

// Drives a started application by key events and frames.
class PlayDriver {
 public:
  explicit PlayDriver(ShellApp& app) : app(app) {}

  // Runs after every frame: the play-through renders 1/60 s of the sound
  // mix there, so that sounds end after as many frames on every machine.
  void setAfterFrame(std::function<void()> hook) { afterFrame = std::move(hook); }

  bool frame() {
    if (!app.runFrame()) return false;
    if (afterFrame) afterFrame();
    return true;
  }
  bool frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!frame()) return false;
    }
    return true;
  }
  // Holds exactly these keys from the next frame on.
  void hold(const std::set<std::string>& keys) {
    for (const std::string& key : held) {
      if (!keys.count(key)) send(SDL_KEYUP, key);
    }
    for (const std::string& key : keys) {
      if (!held.count(key)) send(SDL_KEYDOWN, key);
    }
    held = keys;
  }
  // A key pressed for one frame and let go for the next.
  bool tap(const std::string& key) {
    hold({key});
    if (!frames(1)) return false;
    hold({});
    return frames(1);
  }
  // Frames until the stack is exactly these screens, all of them active.
  bool settleOn(const std::vector<std::string>& names, int most = 240) {
    for (int i = 0; i < most; ++i) {
      if (stack() == names && allActive()) return true;
      if (!frame()) return false;
    }
    return stack() == names && allActive();
  }
  // Plays the steps; after every frame the watcher (if any) hears the step
  // and the frame's number within it. Every key is let go at the end.
  bool play(const std::vector<PlayStep>& steps,
            const std::function<void(const PlayStep&, int)>& watch = nullptr) {
    for (const PlayStep& step : steps) {
      hold(step.keys);
      for (int i = 0; i < step.frames; ++i) {
        if (!frame()) return false;
        if (watch) watch(step, i);
      }
    }
    hold({});
    return true;
  }

  static std::vector<std::string> stack() {
    std::vector<std::string> names;
    for (GameScreen* screen : ScreenManager::instance()->getScreens()) names.push_back(screen->name);
    return names;
  }
  static bool allActive() {
    for (GameScreen* screen : ScreenManager::instance()->getScreens()) {
      if (screen->state != Active) return false;
    }
    return true;
  }
  static std::string top() {
    std::vector<std::string> names = stack();
    return names.empty() ? "" : names.back();
  }
  // One line about the hero under control: place, speed, ground, energy,
  // lives and the keys the level holds.
  static std::string heroLine() {
    LevelManager* level = Game::instance()->levelManager;
    LevelContext* context = level ? level->getContext() : nullptr;
    Player* hero = context ? context->getActivePlayer() : nullptr;
    if (!hero) return "no hero (" + top() + ")";
    char text[200];
    std::snprintf(text, sizeof text, "%s x %.2f y %.2f vx %.1f vy %.1f %s energy %d lives %d t %.2f",
                  hero->isFighter() ? "fighter" : "magician", hero->getPosition().x, hero->getPosition().y,
                  hero->getVelocity().x, hero->getVelocity().y, hero->isOnGround() ? "ground" : "air",
                  context->getEnergy(), context->getLives(), context->getTime());
    std::string line = text;
    for (const auto& entry : context->getKeyRegistry().getEntries()) {
      line += " " + entry.first + "=" + std::to_string(entry.second);
    }
    // The enemies within twenty tiles: kind and place.
    ObjectRepository* objects = level->getRepository();
    for (int i = 0; objects && i < objects->getCount(); ++i) {
      GameObject* object = objects->getObject(i);
      if (!dynamic_cast<Enemy*>(object) || !object->isActive()) continue;
      Vector2D d = object->getPosition() - hero->getPosition();
      if (d.x * d.x + d.y * d.y > 400.0f) continue;
      std::snprintf(text, sizeof text, " [%d %.1f,%.1f]", object->getKind(), object->getPosition().x,
                    object->getPosition().y);
      line += text;
    }
    return line;
  }

 private:
  static void send(Uint32 type, const std::string& key) { pushKey(playKeyCode(key), type == SDL_KEYDOWN); }

  ShellApp& app;
  std::set<std::string> held;
  std::function<void()> afterFrame;
};

// A level of the flow, chosen on the map or started by the program's --level
// option: once it runs alone (the first level's control help closed with a
// key), the random numbers are seeded by the level's place in the flow and
// its script (or the one in scriptFile) plays. Afterwards the frames run on
// until the level-complete screen or the ending stands on top. Answers "" or
// what went wrong.
inline std::string playStartedLevel(PlayDriver& driver, size_t index,
                                    const std::function<void(const PlayStep&, int)>& watch = nullptr,
                                    const std::string& scriptFile = "") {
  const PlayLevel& level = demoPlayLevels().at(index);
  std::vector<PlayStep> steps;
  std::string error;
  if (!readPlayScript(scriptFile.empty() ? level.scriptPath() : scriptFile, steps, error)) return error;
  for (int i = 0; i < 600 && PlayDriver::top() != "LevelScreen" && PlayDriver::top() != "SlidshowScreen"; ++i) {
    if (!driver.frames(1)) return "the program ended";
  }
  if (driver.settleOn({"LevelScreen", "SlidshowScreen"}, 120) && !driver.tap("jump")) return "the program ended";
  if (!driver.settleOn({"LevelScreen"})) return "the level does not run alone";
  GameManager* progress = Game::instance()->gameManager;
  std::string running = progress->getCurrentStageName() + "." + progress->getCurrentLevelName();
  if (running != level.id()) return "the map started " + running + ", not " + level.id();
  seedRandom(1000 + static_cast<unsigned int>(index));
  if (!driver.play(steps, watch)) return "the program ended";
  for (int i = 0; i < 120; ++i) {
    std::string top = PlayDriver::top();
    if (top == "LevelCompleteScreen" || top == "StoryScreen") return "";
    if (!driver.frames(1)) return "the program ended";
  }
  return "the level did not end: " + PlayDriver::heroLine();
}

// From the map: the keyboard chooses the selected stage (the last one with an
// open level) and the first open level of its popup, which then plays.
inline std::string playLevelFromMap(PlayDriver& driver, size_t index,
                                    const std::function<void(const PlayStep&, int)>& watch = nullptr,
                                    const std::string& scriptFile = "") {
  if (!driver.settleOn({"MapScreen"})) return "the map does not show";
  if (!driver.tap("jump") || !driver.frames(10) || !driver.tap("jump")) return "the program ended";
  return playStartedLevel(driver, index, watch, scriptFile);
}

// From the level-complete screen to the map: its buttons answer after a
// second and a half; its first button, Continue, is the selected one.
inline std::string continueToMap(PlayDriver& driver) {
  if (!driver.settleOn({"LevelCompleteScreen"})) return "no level-complete screen";
  if (!driver.frames(100) || !driver.tap("jump")) return "the program ended";
  if (!driver.settleOn({"MapScreen"}, 600)) return "the map does not show";
  return "";
}
