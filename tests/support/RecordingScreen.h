/*
 * Passes each load, unload, update and draw on to GameScreen and keeps counts and values for a
 * test to read.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Graphics/Color.h"
#include "Shell/GameScreen.h"

// A screen that records what the stack tells it and the tint it draws with.
class RecordingScreen : public GameScreen {
 public:
  struct Facts {
    bool focus;
    bool covered;
    bool popupAbove;
  };

  explicit RecordingScreen(const std::string& screenName, bool popup = false,
                           int* deleted = nullptr)
      : deletedCounter(deleted) {
    name = screenName;
    isPopup = popup;
  }
  ~RecordingScreen() override {
    // The counter belongs to the caller, so it can be read after the screen is gone, and must
    // outlive it.
    if (deletedCounter) ++*deletedCounter;
  }

  void loadContent() override {
    ++loads;
    GameScreen::loadContent();
  }
  void unloadContent() override {
    ++unloads;
    GameScreen::unloadContent();
  }
  void update(float dt, bool focus, bool covered, bool popupAbove) override {
    GameScreen::update(dt, focus, covered, popupAbove);
    facts.push_back(Facts{focus, covered, popupAbove});
    // Runs last, so the hook already finds this frame's entry at the back of facts.
    if (onUpdate) onUpdate();
  }
  void draw(float dt) override {
    GameScreen::draw(dt);
    tints.push_back(getGlobalTint());
    ++draws;
  }

  std::vector<Facts> facts;
  std::vector<Color> tints;
  int loads = 0;
  int unloads = 0;
  int draws = 0;
  std::function<void()> onUpdate;

 private:
  int* deletedCounter;
};
