/*
 * Shows the result of a finished level and turns its menu's answers into calls on the game. The
 * two texts are made once in the constructor; loadContent builds the menu and the font and tells
 * the game the screen is up, and unloadContent undoes this. While the screen is active with the
 * focus, update passes the menu's command to runCommand once the button delay is over, until the
 * exit is chosen.
 */
#include "Screens/LevelCompleteScreen.h"

#include <cstdio>
#include <set>

#include "Core/GameManager.h"
#include "GUI/Menu.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/TextWriter.h"
#include "Shell/Game.h"

namespace {

// Buttons ignored after the screen becomes active, in seconds.
const float kButtonDelay = 1.5f;

}  // namespace

LevelCompleteScreen::LevelCompleteScreen(int score, int seconds)
    : score(score),
      seconds(seconds),
      alignment(0.0f, 0.0f),
      timeText(formatTime(seconds)),
      exiting(false),
      elapsed(0.0f),
      menu(nullptr),
      font(nullptr) {
  name = "LevelCompleteScreen";
  char text[24];
  std::snprintf(text, sizeof text, "X %d", score);
  scoreText = text;
}

// The screen manager unloads a screen before deleting it; one deleted
// without that still leaves the input dispatcher.
LevelCompleteScreen::~LevelCompleteScreen() {
  delete menu;
  delete font;
}

// 125 seconds gives "2:05" and 3600 gives "60:00", as hours are not split off.
std::string LevelCompleteScreen::formatTime(int seconds) {
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::string LevelCompleteScreen::shareMessage() const {
  GameManager* progress = Game::instance()->gameManager;
  // Without a game manager the title stays empty and the message is still built.
  std::string title = progress ? progress->getCurrentLevelTitle() : std::string();
  return "I've just completed " + title + " in Quarvelle in " + timeText;
}

void LevelCompleteScreen::loadContent() {
  GameScreen::loadContent();
  Game* game = Game::instance();
  game->loadFullScreenAd();
  std::set<std::string> leaveOut;
  if (!game->isSystemVersion6OrLater()) leaveOut = {"twitter", "facebook", "gamecenter"};
  delete menu;
  menu = new Menu(alignment, "ui/level_completed.mnu", "ui/level_completed.png", leaveOut);
  delete font;
  font = new TextWriter("ui/lucida-bold");
  game->onLevelCompleteScreen(true);
}

void LevelCompleteScreen::unloadContent() {
  GameScreen::unloadContent();
  Game::instance()->onLevelCompleteScreen(false);
  delete menu;
  menu = nullptr;
  delete font;
  font = nullptr;
}

void LevelCompleteScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                                 bool popupAbove) {
  // The focus and the state as the previous frame left them: the base update comes last.
  if (!this->otherScreenHasFocus && state == Active && !exiting && menu) {
    // The count stands still without the focus, and the comparison below is strict: in steps of
    // 0.5 the third update reaches 1.5 and still drops its command, while the fourth runs it.
    elapsed += dt;
    menu->update(dt);
    std::string command = menu->result;
    menu->result.clear();
    // Earlier presses are dropped, not kept for later.
    if (elapsed > kButtonDelay) runCommand(command);
  }
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
}

void LevelCompleteScreen::runCommand(const std::string& command) {
  Game* game = Game::instance();
  if (command == "#EXIT") {
    game->showMapLoading(true);
    exitScreen();
    // Stops update from reading the menu again while the screen is leaving, so the map loading is
    // asked for once.
    exiting = true;
  } else if (command == "gamecenter") {
    game->showLeaderboards();
  } else if (command == "facebook" || command == "twitter") {
    game->postToSocialService(shareMessage(), "", command);
  }
}

void LevelCompleteScreen::draw(float dt) {
  GameScreen::draw(dt);
  // This check covers the font as well, since loading creates both and unloading clears both.
  if (!menu) return;
  TextureManager::instance()->begin(true);
  menu->draw();
  float s = Game::instance()->screenScale;
  font->drawText(Vector2D(-195.0f * s, 88.0f * s), timeText, COLOR_WHITE);
  font->drawText(Vector2D(130.0f * s, 88.0f * s), scoreText, COLOR_WHITE);
  TextureManager::instance()->end();
}
