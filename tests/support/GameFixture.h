#pragma once

#include <gtest/gtest.h>

#include "Shell/Analytics.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"
#include "support/TempDir.h"

// A fresh game on the repository's demo content, with a scratch documents
// folder, sized 960x640 and initialised (not started). Torn down whole.
class GameFixture : public testing::Test {
 protected:
  void SetUp() override {
    useScratchFolders();
    initGame();
  }
  void TearDown() override {
    Game::instance()->destroy();
    ScreenManager::instance()->removeAll();
  }

  // The demo content and the scratch documents folder, an empty stack and no
  // analytics events; a test that starts the game later calls only this.
  void useScratchFolders() {
    ScreenManager::instance()->removeAll();
    ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
    ResourcePaths::instance()->setDocumentsPath(documents.path());
    Analytics::instance()->clear();
  }
  void initGame() {
    game = Game::instance();
    game->setWidth(960);
    game->setHeight(640);
    game->init(0, 1.0f, 0, false);
  }

  // Runs n update-and-draw frames of 1/60 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->update(1.0f / 60.0f);
      game->draw(1.0f / 60.0f);
    }
  }

  TempDir documents;
  Game* game = nullptr;
};
