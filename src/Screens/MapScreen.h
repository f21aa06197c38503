#pragma once

#include <map>
#include <string>

#include "Shell/GameScreen.h"

class Menu;
class PopupMenu;

// The level-selection map: a menu whose buttons stand for the stages of the
// game flow (named by the stage), a button back to the main menu ("#EXIT")
// and one for the online help. Choosing a stage opens a popup list of its
// levels; choosing a level that can be played starts it through the level
// loading screen. Completed levels stay playable.
class MapScreen : public GameScreen {
 public:
  MapScreen(const std::string& menuFile, const std::string& levelMenuFile);
  ~MapScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  // Sets the look of every stage button from its stage's state.
  void refreshStageButtons();
  // Fills the level popup for selectedStage; false when there is no such stage.
  bool fillLevelMenu();
  void addLevelItem(const std::string& name, const std::string& label, int iconFrame,
                    bool enabled);

  Menu* getMenu() const { return menu; }
  PopupMenu* getLevelMenu() const { return levelMenu; }

  std::string menuFile;
  std::string levelMenuFile;
  std::string selectedStage;
  std::string selectedLevel;

 private:
  Menu* menu;
  PopupMenu* levelMenu;
  // The stage state each button was last set up for: the selection and the
  // pulse are set again only when it changes.
  std::map<std::string, int> shownStates;
};
