// Saving and loading the player's progress: the game file (a signature, the
// progress record stream and two flag bytes) and the level file (the state
// of the level that ran at the save), both in the documents folder.
//
// Every file is written whole to a temporary file beside it and renamed over
// the old one, so a save that fails or is cut short leaves the last good file
// as it was. A game file that exists but cannot be read is moved aside to
// "game.sav.damaged.dat" (or, when that is taken, "game.sav.damaged.2.dat"
// and so on: a kept copy is never replaced) before a new one takes its place.
// Only regular files are read, and never in a way that could wait.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <sstream>

#include "Core/GameManager.h"
#include "Core/LevelManager.h"
#include "Core/ProgressRecords.h"
#include "Misc/DataFile.h"
#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"

namespace {

const char* const SIGNATURE = "QUARVELLEXANTOS";
const char* const GAME_FILE = "game.sav";
const char* const LEVEL_FILE = "level.sav";
const char* const INTERRUPTED_FILE = "interrupted.sav";
const char* const DAMAGED_FILE = "game.sav.damaged";
// No game file comes near this size, nor a level file near the second.
const size_t MAX_GAME_FILE_BYTES = 4u << 20;
const size_t MAX_LEVEL_FILE_BYTES = 16u << 20;

// The path of a save file; empty when the game has no documents folder.
std::string savePath(const char* name) {
  if (ResourcePaths::instance()->getDocumentsPath().empty()) return std::string();
  return ResourcePaths::instance()->documentPath(name);
}

enum class GameFile { Missing, Unreadable, Read };

GameFile readGameFile(std::string& bytes) {
  std::string path = savePath(GAME_FILE);
  if (path.empty()) return GameFile::Missing;
  bool missing = false;
  std::string reason;
  if (DataFile::read(path, bytes, MAX_GAME_FILE_BYTES, &missing, &reason)) return GameFile::Read;
  if (missing) return GameFile::Missing;
  Log::game("Cannot read %s.dat: %s", GAME_FILE, reason.c_str());
  return GameFile::Unreadable;
}

// Whether anything at all stands under the game file's name.
bool gameFileExists() {
  std::string path = savePath(GAME_FILE);
  struct stat info;
  return !path.empty() && lstat(path.c_str(), &info) == 0;
}

// A file cut short after its progress stream has lost its flag bytes: it
// reads as no level interrupted and none running, so the progress it holds is
// kept; the log says that a running level, if there was one, is not resumed.
void noteMissingFlags(const std::string& bytes) {
  std::istringstream stream(bytes);
  readRecord(stream);
  uint8_t flag = 0;
  if (!GameManager::skipStream(stream)) return;  // the load itself says so
  if (readByte(stream, flag) && readByte(stream, flag)) return;
  Log::game("The game file ends before its two flag bytes: no level is resumed");
}

// The flag bytes after the progress stream.
void readFlags(std::istream& stream, bool& interrupted, bool& levelFlag) {
  uint8_t value = 0;
  readByte(stream, value);
  interrupted = value != 0;
  value = 0;
  readByte(stream, value);
  levelFlag = value != 0;
}

bool writeSaveFile(const char* name, const std::string& bytes) {
  std::string path = savePath(name);
  std::string error = "there is no documents folder";
  if (!path.empty()) {
    ResourcePaths::instance()->ensureDocumentsFolder();
    if (DataFile::writeAtomically(path, bytes, error)) return true;
  }
  Log::game("Error saving %s: %s", name, error.c_str());
  return false;
}

}  // namespace

void Game::saveGameState(bool keepLevelFile) {
  Log::game("Saving Game State");
  if (!gameStateLoaded) loadGameState();
  if (!gameManager) {
    Log::game("Game State not saved: there is no progress to save");
    return;
  }

  std::ostringstream game;
  writeRecord(game, SIGNATURE);
  gameManager->save(game);
  writeByte(game, 0);
  bool levelFlag = false;
  if (!levelManager) {
    levelFlag = keepLevelFile && savedLevelFlag;
  } else if (keepLevelFile) {
    levelFlag = true;
  } else {
    std::ostringstream level;
    levelManager->saveLevelState(level);
    // The level file first: the game file that points at it comes after.
    if (!level || !writeSaveFile(LEVEL_FILE, level.str())) {
      Log::game("Game State not saved; the last saved game stays");
      return;
    }
    levelFlag = true;
  }
  writeByte(game, levelFlag ? 1 : 0);
  if (!game) {
    Log::game("Game State not saved: the progress could not be written");
    return;
  }

  // A file this run could not read is the player's too: it is kept aside.
  if (!gameStateLoaded && gameFileExists()) {
    std::string from = savePath(GAME_FILE);
    std::string stem = ResourcePaths::instance()->getDocumentsPath() + "/" + DAMAGED_FILE;
    std::string kept;
    std::string error;
    if (DataFile::moveAside(from, stem, ".dat", kept, error)) {
      Log::game("The unreadable game file was kept as %s", DataFile::baseName(kept).c_str());
    } else {
      Log::game("Game State not saved: the unreadable game file could not be kept aside: %s",
                error.c_str());
      return;
    }
  }
  if (!writeSaveFile(GAME_FILE, game.str())) {
    Log::game("Game State not saved; the last saved game stays");
    return;
  }
  savedLevelFlag = levelFlag;
  // The file now holds exactly the progress in memory: there is nothing left
  // to read before the next save (reading it again would undo what changed
  // in between).
  gameStateLoaded = true;
  Log::game("Game State successfuly saved");
}

void Game::loadGameState() {
  Log::game("Loading Game State");
  std::string bytes;
  GameFile file = readGameFile(bytes);
  if (file == GameFile::Missing) {
    Log::game("Game State file does not exist");
    return;
  }
  if (file == GameFile::Unreadable || !gameManager) {
    Log::game("Error loading Game State");
    return;
  }
  std::istringstream stream(bytes);
  if (readRecord(stream) != SIGNATURE) {
    Log::game("Invalid Game State signature");
    return;
  }
  noteMissingFlags(bytes);
  if (!gameManager->load(stream)) {
    Log::game("Error loading Game State");
    return;
  }
  readFlags(stream, interrupted, savedLevelFlag);
  gameStateLoaded = true;
  Log::game("Game state successfully loaded");
}

void Game::loadGame(bool replay) {
  Log::game("Loading Game");
  std::string bytes;
  GameFile file = readGameFile(bytes);
  if (file == GameFile::Missing) {
    Log::game("Could find game state file");
    showStory(true);
    return;
  }
  if (file == GameFile::Unreadable) {
    Log::game("Could read game state file");
    showStory(true);
    return;
  }
  if (!gameManager) createGameManager();
  std::istringstream stream(bytes);
  // A damaged progress stream leaves the model as it was and counts as an
  // invalid file: the story leads to the map, whose save keeps the file aside.
  if (readRecord(stream) != SIGNATURE || !gameManager->load(stream)) {
    Log::game("Invalid game state file");
    showStory(true);
    return;
  }
  noteMissingFlags(bytes);
  bool levelFlag = false;
  readFlags(stream, interrupted, levelFlag);
  savedLevelFlag = levelFlag;
  if (!levelFlag) {
    showMap(false);
    return;
  }
  showLevelLoading(gameManager->getCurrentStageName(), gameManager->getCurrentLevelName(),
                   replay ? 0 : 2);
}

void Game::loadLevelState() {
  if (!levelManager) return;
  const char* name = interrupted ? INTERRUPTED_FILE : LEVEL_FILE;
  std::string path = savePath(name);
  std::string bytes;
  bool missing = false;
  std::string reason = "there is no documents folder";
  bool readable = !path.empty() && DataFile::read(path, bytes, MAX_LEVEL_FILE_BYTES, &missing, &reason);
  if (!readable && !missing) Log::game("Cannot read %s.dat: %s", name, reason.c_str());
  // A file that cannot be read gives the level a failed stream: it starts fresh.
  std::istringstream stream(bytes);
  if (!readable) stream.setstate(std::ios::failbit);
  try {
    if (!levelManager->loadLevelState(stream) && readable) {
      Log::game("%s.dat was not resumed", name);
    }
  } catch (const std::exception& error) {
    Log::game("Error loading level state from %s.dat: %s", name, error.what());
  }
}

void Game::resetProgress() {
  for (const char* name : {GAME_FILE, LEVEL_FILE, INTERRUPTED_FILE}) {
    std::string path = savePath(name);
    if (!path.empty()) std::remove(path.c_str());
  }
  savedLevelFlag = false;
  if (gameManager) {
    delete gameManager;
    gameManager = nullptr;
    createGameManager();
  }
  // A reset asked for inside a level (its options) starts afresh too: the
  // save of the grant must not record the running level, whose file is gone.
  LevelManager* running = levelManager;
  levelManager = nullptr;
  grantItem("unlock_pro");
  levelManager = running;
}

void Game::awardBonusCoins(int coins) {
  if (!gameStateLoaded) loadGameState();
  if (!gameManager) {
    Log::game("Bonus coins not awarded: the game content is not loaded");
    return;
  }
  gameManager->addScore(coins);
  saveGameState(false);
}
