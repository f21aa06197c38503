/*
 * Names the screen and asks for the map in startNext.
 */
#include "Screens/MapLoadingScreen.h"

#include "Shell/Game.h"

MapLoadingScreen::MapLoadingScreen() { name = "MapLoadingScreen"; }

void MapLoadingScreen::startNext() { Game::instance()->showMap(true); }
