#pragma once

#include "Screens/LoadingScreen.h"

// The loading screen before the main menu.
class MainMenuLoadingScreen : public LoadingScreen {
 public:
  MainMenuLoadingScreen();

 protected:
  void startNext() override;
};
