/*
 * Names the screen and asks for the main menu in startNext.
 */
#include "Screens/MainMenuLoadingScreen.h"

#include "Shell/Game.h"

MainMenuLoadingScreen::MainMenuLoadingScreen() { name = "MainMenuLoadingScreen"; }

void MainMenuLoadingScreen::startNext() { Game::instance()->showMainMenu(); }
