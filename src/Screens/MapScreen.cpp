/*
 * Runs two menus in turn: the map itself and a popup with the levels of the chosen stage. While
 * the popup is inactive, update reads the map menu, and a result that is no fixed command is taken
 * as a stage name for fillLevelMenu. While the popup is active it alone is updated, and its result
 * either closes it or names the level to load. Stage and level states come from the game manager's
 * progress, which refreshStageButtons reads whenever the screen is not active or lacks the focus.
 */
#include "Screens/MapScreen.h"

#include <set>

#include "Core/GameManager.h"
#include "Core/Stage.h"
#include "GUI/Menu.h"
#include "GUI/MenuButton.h"
#include "GUI/PopupMenu.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Shell/Game.h"

namespace {

// A stage with a level to play: some level unlocked, or all of them completed.
bool isStageOpen(int state) { return state == Stage::Open || state == Stage::Completed; }

}  // namespace

MapScreen::MapScreen(const std::string& menuFile, const std::string& levelMenuFile)
    : menuFile(menuFile), levelMenuFile(levelMenuFile), menu(nullptr), levelMenu(nullptr) {
  name = "MapScreen";
}

MapScreen::~MapScreen() {
  delete levelMenu;
  delete menu;
}

void MapScreen::loadContent() {
  GameScreen::loadContent();
  std::set<std::string> leaveOut = {"kestrova"};
  if (!Game::instance()->shopsEnabled) leaveOut.insert("main_shop");
  delete menu;
  menu = new Menu(Vector2D(0.0f, 0.0f), menuFile, "", leaveOut);
  // The menu above is new, so the remembered states must go before the refresh; otherwise
  // unchanged stages would be skipped and the new buttons would get no selection or highlight.
  shownStates.clear();
  refreshStageButtons();
  delete levelMenu;
  levelMenu = new PopupMenu(Vector2D(0.0f, 0.0f), levelMenuFile);
  levelMenu->setActive(false);
  selectedLevel.clear();
  selectedStage.clear();
}

void MapScreen::unloadContent() {
  delete menu;
  menu = nullptr;
  delete levelMenu;
  levelMenu = nullptr;
  selectedLevel.clear();
  selectedStage.clear();
  GameScreen::unloadContent();
}

void MapScreen::refreshStageButtons() {
  GameManager* progress = Game::instance()->gameManager;
  if (!menu || !progress) return;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    Menu::Item* item = menu->items[i];
    if (item->name == "#EXIT" || item->name == "onlineHelp" || item->name == "main_shop") continue;
    Stage* stage = progress->findStage(item->name);
    Menu::Button* button = dynamic_cast<Menu::Button*>(item);
    if (!stage || !button) continue;
    bool open = isStageOpen(stage->state);
    // The frames are set on every refresh, ahead of the state comparison; only the selection and
    // the highlight depend on a change.
    button->normalFrame = open ? 0 : -1;
    button->pressedFrame = open ? 1 : 0;
    auto shown = shownStates.find(item->name);
    if (shown != shownStates.end() && shown->second == stage->state) continue;
    // Recorded for closed stages too, so that a later opening counts as a change.
    shownStates[item->name] = stage->state;
    if (!open) continue;
    // Each newly open stage takes the selection from the one before: if three are open on the
    // first refresh, the last in item order ends up selected.
    menu->setSelected(static_cast<int>(i));
    if (Game::instance()->controllerType < 10) button->highlight(0.3f);
  }
}

void MapScreen::addLevelItem(const std::string& levelName, const std::string& label,
                             int iconFrame, bool enabled) {
  PopupMenuItem item;
  item.id = levelName;
  item.label = label;
  item.frame = iconFrame;
  item.pressed = false;
  item.enabled = enabled;
  levelMenu->items.push_back(item);
}

bool MapScreen::fillLevelMenu() {
  GameManager* progress = Game::instance()->gameManager;
  Stage* stage = progress ? progress->findStage(selectedStage) : nullptr;
  // An unknown stage leaves the popup's title and rows as they were.
  if (!stage) return false;
  levelMenu->title = stage->title;
  levelMenu->clearItems();
  // Completed levels keep a frame of their own when the row picture has one.
  int completedFrame =
      (levelMenu->itemsImage && levelMenu->itemsImage->getFrameCount() >= 3) ? 2 : 1;
  int firstUnlocked = -1;
  int firstPlayable = -1;
  for (size_t i = 0; i < stage->levels.size(); ++i) {
    const Level& level = stage->levels[i];
    // Relies on the order of the level states: Unlocked and everything from there up, Completed
    // included, can be played.
    bool playable = level.state >= Level::Unlocked;
    int frame = level.state >= Level::Completed ? completedFrame : (playable ? 1 : 0);
    addLevelItem(level.name, level.title, frame, playable);
    if (level.state == Level::Unlocked && firstUnlocked < 0) firstUnlocked = static_cast<int>(i);
    if (playable && firstPlayable < 0) firstPlayable = static_cast<int>(i);
  }
  // The first level still to be completed is preferred: completed, completed, unlocked, locked
  // selects row 2. With all levels completed the first playable one, row 0, is taken, and row 0 is
  // also the fallback when none can be played.
  int select = firstUnlocked >= 0 ? firstUnlocked : firstPlayable;
  levelMenu->setSelected(select >= 0 ? select : 0);
  return true;
}

void MapScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                       bool popupAbove) {
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (!menu || !levelMenu) return;
  if (otherScreenHasFocus || state != Active) {
    refreshStageButtons();
    return;
  }
  Game* game = Game::instance();
  if (!levelMenu->isActive()) {
    menu->update(dt);
    std::string r = menu->result;
    if (r.empty()) return;
    if (r == "#EXIT") {
      game->showMainMenu();
    } else if (r == "onlineHelp") {
      menu->result.clear();
      game->openOnlineHelp();
    } else if (r == "main_shop") {
      menu->result.clear();
      game->showMainShop();
    } else {
      // Must be set before the call, as fillLevelMenu looks the stage up by this field. If there
      // is no such stage, the popup stays closed.
      selectedStage = r;
      if (fillLevelMenu()) {
        levelMenu->setActive(true);
        // The popup is updated in the frame it opens, but its result is first read after the next
        // frame's update.
        levelMenu->update(dt);
      }
    }
    return;
  }
  levelMenu->update(dt);
  std::string p = levelMenu->result;
  if (p.empty()) return;
  if (p == "#EXIT") {
    levelMenu->setActive(false);
    levelMenu->clearItems();
    return;
  }
  selectedLevel = p;
  game->showLevelLoading(selectedStage, selectedLevel, 1);
  exitScreen();
}

void MapScreen::draw(float dt) {
  GameScreen::draw(dt);
  if (!menu) return;
  TextureManager::instance()->begin(true);
  menu->draw();
  if (levelMenu && levelMenu->isActive()) levelMenu->draw();
  TextureManager::instance()->end();
}
