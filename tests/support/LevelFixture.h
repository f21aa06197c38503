#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Core/ObjectRepository.h"
#include "Objects/Players/Player.h"
#include "Shell/Analytics.h"
#include "Shell/Game.h"
#include "Shell/GameScreen.h"
#include "Shell/InputDispatcher.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"
#include "support/GameArea.h"
#include "support/TempDir.h"
#include "support/TestGlContext.h"
#include "support/TmxWriter.h"

// A level of the tests' own, written in place of a level of the demo game
// flow (the first one, "tutorial.first", unless a test names another).
//
// flags: one row of text per map row: '.' free, '#' solid, '>' slide right,
// 'R', 'L', 'U', 'D' the guide tiles right, left, up and down (15 to 18).
// heroes: "fighter*" or "magician" (the star marks the hero under control)
// with the cell whose centre the hero stands on.
struct LevelSpec {
  struct Hero {
    std::string type;
    bool active;
    int column;
    int row;
  };
  std::vector<std::string> flags = {
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "########################################",
  };
  std::vector<Hero> heroes = {{"fighter", true, 2, 10}, {"magician", false, 4, 10}};
  std::map<std::string, std::string> properties;
  // Further objects of the level as TMX "objectgroup" elements, after the
  // heroes, and before the tile layer (they are then drawn under the tiles).
  std::string objectGroups;
  std::string groupsBeforeTiles;

  std::string text() const {
    int width = static_cast<int>(flags[0].size());
    int height = static_cast<int>(flags.size());
    std::vector<uint32_t> flagIds;
    for (const std::string& row : flags) {
      for (char c : row) {
        int flag = 0;
        switch (c) {
          case '#': flag = 1; break;
          case '>': flag = 13; break;
          case 'R': flag = 15; break;
          case 'L': flag = 16; break;
          case 'U': flag = 17; break;
          case 'D': flag = 18; break;
          default: break;
        }
        flagIds.push_back(static_cast<uint32_t>(65 + flag));
      }
    }
    std::string body;
    if (!properties.empty()) {
      body += "<properties>";
      for (const auto& p : properties) {
        body += "<property name=\"" + p.first + "\" value=\"" + p.second + "\"/>";
      }
      body += "</properties>\n";
    }
    body += tmx::tileset("tiles", 1, 64, "tiles.png");
    body += tmx::tileset("flags", 65, 24, "flags.png");
    body += groupsBeforeTiles;
    body += tmx::layer("tiles", width, height, tmx::filled(width, height, 0));
    body += tmx::layer("flags", width, height, flagIds);
    body += "<objectgroup name=\"heroes\"><properties><property name=\"type\" value=\"player\"/>"
            "</properties>\n";
    for (const Hero& h : heroes) {
      body += "<object x=\"" + std::to_string(h.column * 32) + "\" y=\"" +
              std::to_string(h.row * 32) + "\" width=\"32\" height=\"32\"><properties>"
              "<property name=\"playerType\" value=\"" + h.type + "\"/>" +
              (h.active ? "<property name=\"active\" value=\"true\"/>" : "") +
              "</properties></object>\n";
    }
    body += "</objectgroup>\n" + objectGroups;
    return tmx::map(width, height, body);
  }
};

// A started game (not shown) on a copy of the demo content, with a scratch
// documents folder, a real GL context and a 960 x 640 game area. start()
// plays the test's level through Game::startLevel, as the map would.
class LevelFixture : public testing::Test {
 public:
  LevelFixture() : area(960, 640) {}

  void SetUp() override {
    ASSERT_TRUE(gl.ok());
    std::filesystem::copy(QUARVL_SOURCE_DIR "/content", bundle.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    ResourcePaths* paths = ResourcePaths::instance();
    previousBundle = paths->getBundlePath();
    previousDocuments = paths->getDocumentsPath();
    paths->setBundlePath(bundle.path());
    paths->setDocumentsPath(documents.path());
    ScreenManager::instance()->removeAll();
    Analytics::instance()->clear();
    InputDispatcher::instance()->clearButtons();
    LevelManager::resetFrameParity();
    game = Game::instance();
    game->setWidth(960);
    game->setHeight(640);
    game->init(0, 1.0f, 0, false);
  }

  void TearDown() override {
    Game::instance()->destroy();
    ScreenManager::instance()->removeAll();
    InputDispatcher::instance()->clearButtons();
    ResourcePaths::instance()->setBundlePath(previousBundle);
    ResourcePaths::instance()->setDocumentsPath(previousDocuments);
  }

  // The demo game flow names each level's file "levels/STAGE_LEVEL.tmx".
  void writeLevel(const LevelSpec& spec, const std::string& stage = "tutorial",
                  const std::string& levelName = "first") {
    bundle.write("Content-hires/levels/" + stage + "_" + levelName + ".tmx", spec.text());
  }
  // Starts the level in the given mode; the level screen loads it at once.
  // With settle, frames run until every hero stands on the ground (the
  // heroes are placed a little above it).
  LevelManager* start(const LevelSpec& spec = LevelSpec(), int mode = 0, bool settle = true,
                      const std::string& stage = "tutorial", const std::string& levelName = "first") {
    writeLevel(spec, stage, levelName);
    game->startLevel(stage, levelName, mode);
    LevelManager* level = game->levelManager;
    for (int i = 0; settle && level && i < 60; ++i) {
      bool standing = true;
      for (Player* hero : level->players) standing = standing && hero->isOnGround();
      if (standing) break;
      level->update(1.0f / 60.0f);
    }
    return level;
  }
  // Frames of the level alone, dt each.
  static void run(LevelManager* level, int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) level->update(dt);
  }
  static void press(int button, bool down) { InputDispatcher::instance()->setButton(button, down); }
  // A TMX object group of one type, with objects at the given cells.
  static std::string group(const std::string& type, const std::vector<std::pair<int, int>>& cells) {
    std::string text = "<objectgroup><properties><property name=\"type\" value=\"" + type +
                       "\"/></properties>\n";
    for (const auto& cell : cells) {
      text += "<object x=\"" + std::to_string(cell.first * 32) + "\" y=\"" +
              std::to_string(cell.second * 32) + "\" width=\"32\" height=\"32\"/>\n";
    }
    return text + "</objectgroup>\n";
  }
  std::string documentFile(const std::string& name) const { return documents.file(name); }

  TestGlContext gl;
  GameArea area;
  TempDir bundle;
  TempDir documents;
  Game* game = nullptr;

 private:
  std::string previousBundle;
  std::string previousDocuments;
};
