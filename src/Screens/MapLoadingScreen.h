#pragma once

#include "Screens/LoadingScreen.h"

// The loading screen before the map; the map saves the game as it is shown.
class MapLoadingScreen : public LoadingScreen {
 public:
  MapLoadingScreen();

 protected:
  void startNext() override;
};
