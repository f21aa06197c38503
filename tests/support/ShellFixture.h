#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "Audio/VTSoundEngine.h"
#include "GameCenter/GameCenterManager.h"
#include "GameCenter/LocalGameKit.h"
#include "Shell/Analytics.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"
#include "Shell/ShellOptions.h"
#include "Shell/ShellServices.h"
#include "support/RecordingSound.h"
#include "support/TempDir.h"

// For running the whole application (ShellApp) in a test: an empty screen
// stack, the demo content, a scratch documents folder, SDL's video system
// and the options of the default device; at the end the game, the services,
// the local Game Center, the analytics and the sound engine are taken down.
class ShellFixture : public testing::Test {
 protected:
  void SetUp() override {
    ScreenManager::instance()->removeAll();
    ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
    ResourcePaths::instance()->setDocumentsPath(documents.path());
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
    options.profile = *findDeviceProfile("iphone-retina");
    options.documentsFolder = documents.path();
  }
  void TearDown() override {
    Game::instance()->destroy();
    ShellServices::instance()->tearDown();
    GameCenterManager::sharedGameCenterManager()->reset();
    LocalGameKit::instance()->signOut();
    Analytics::instance()->clear();
    VTSoundEngine::destroyInstance();
    SDL_Quit();
  }

  TempDir documents;
  ShellOptions options;
  RecordingSound sound;
};
