#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameInterface.h"

class GameManager;
class GameScreen;
class LevelManager;

// The game as the shell runs it, and the one place through which every part
// of the game changes screens, saves and loads.
class Game final : public SDL_Wrapper::GameInterface {
 public:
  static Game* instance();
  // The main menu's layout file.
  static constexpr const char* MAIN_MENU_FILE = "ui/main_menu.mnu";
  // Forgets the singleton without destroying it (tests start from scratch).
  static void resetInstance();

  // What the launch can start before the window and its GL context are
  // made: the content's resolution is chosen as init(lowRes, ...) chooses
  // it, and OpenAL's device opens and the main menu's pictures decode on
  // worker threads, to be taken when the menu is made.
  static void prepareLaunch(int lowRes);

  // Shell interface.
  void setWidth(int width) override;
  void setHeight(int height) override;
  void resize(int width, int height) override;
  void init(int lowRes, float screenScale, int controllerType, bool wideMargins) override;
  void start() override;
  void update(float dt) override;
  void draw(float dt) override;
  void destroy() override;

  void loadGameContent();
  void createGameManager();
  void setControllerType(int type);
  std::string getVersion() const { return version; }
  // The topmost screen's name; with all false only screens that are not popups count.
  std::string screenNames(bool all) const;
  void restart(bool replay = false);

  // Screen changes (Game.cpp, GameScreens.cpp).
  void pushScreen(GameScreen* screen);
  void showMainMenu();
  void showMainMenuLoading();
  void showStory(bool toMap);
  void showEnding();
  void showMapLoading(bool adHook = false);
  void showMap(bool save);
  void showLevelLoading(const std::string& stage, const std::string& level, int mode);
  void startLevel(const std::string& stage, const std::string& level, int mode);
  // "stage.level" as the map would start it; false (and a log line) when
  // the game flow has no such level.
  bool showLevelByName(const std::string& stageDotLevel);
  void showLevelComplete(int score, int seconds);
  void showGameOver();
  void showInGameMenu();
  void showOptions();
  void showResetProgressMenu();
  void showCredits();
  void showViewControls();
  void showTreasures();
  void showLevelShop();
  void showMainShop();
  void showMessage(const std::string& text);
  void showImageScreen(const std::string& imageName);
  // The slide list shown by showViewControls for a controller type; empty when none.
  static std::string viewControlsList(int controllerType);
  // The level screen tells the game when its level manager goes away.
  void levelManagerDestroyed(LevelManager* manager);

  // Saves and loads (GameSaves.cpp).
  void saveGameState(bool keepLevelFile);
  void loadGameState();
  void loadGame(bool replay);
  void loadLevelState();
  void resetProgress();
  void awardBonusCoins(int coins);

  // Services (GameServices.cpp).
  void logAnalyticsEvent(const std::string& name, bool timed = false);
  void postToSocialService(const std::string& message, const std::string& imageName,
                           const std::string& service);
  bool isSystemVersion6OrLater() const;
  void openFacebookPage();
  void openTwitterPage();
  void openOnlineHelp();
  void showLeaderboards();
  void submitAchievementByName(const std::string& name);
  void reportScoreByName(int score, const std::string& name);
  bool isShopItemAvailable(const std::string& id);
  void notifyAchievementEvent(const std::string& treasureName);
  void onCoinsChanged(int coins);
  void showPromotions();
  void showOfferWall();
  void onLevelCompleteScreen(bool shown);
  void loadFullScreenAd();

  // Item granting (GameItems.cpp). The result says whether anything was granted.
  bool grantItem(const std::string& id, bool showMessage = false);

  bool contentLoaded;
  bool interrupted;
  LevelManager* levelManager;  // the running level; owned by its level screen
  GameManager* gameManager;    // owned
  float contentScale;
  float screenScale;
  bool gameCenterAvailable;
  int width;
  int height;
  std::string version;
  bool shopsEnabled;
  bool hudButtonsShown;
  int controllerType;
  bool gameStateLoaded;
  bool wideMargins;
  // The level flag of the game file as last read or written: a level was
  // running at that save and the level file holds it. A save that keeps the
  // level file while no level runs keeps the flag too, so a level saved in
  // an earlier run can still be resumed.
  bool savedLevelFlag;

 private:
  Game();
  ~Game();
};
