// The game file and the level file: their bytes, where a loaded game
// resumes, reading before the first write, damaged and cut files, saves that
// cannot write, the reset of all progress, and a level resumed in a later run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Core/GameManager.h"
#include "Screens/LevelLoadingScreen.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"

namespace {

const std::string SIGNATURE = std::string("\x0f\0\0\0", 4) + "QUARVELLEXANTOS";

class GameSavesGl : public LevelFixture {
 protected:
  std::string read(const std::string& name) const {
    std::ifstream in(documentFile(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(documentFile(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  bool exists(const std::string& name) const {
    struct stat info;
    return stat(documentFile(name).c_str(), &info) == 0;
  }
  std::string progressStream() const {
    std::ostringstream out;
    game->gameManager->save(out);
    return out.str();
  }
  std::string levelStream() const {
    std::ostringstream out;
    game->levelManager->saveLevelState(out);
    return out.str();
  }
  // A second run of the program on the same documents folder.
  void relaunch() {
    Game::instance()->destroy();
    ScreenManager::instance()->removeAll();
    game = Game::instance();
    game->setWidth(960);
    game->setHeight(640);
    game->init(0, 1.0f, 0, false);
  }
  GameScreen* top() const { return ScreenManager::instance()->getScreens().back(); }
};

}  // namespace

TEST_F(GameSavesGl, GameFileLayoutWithAndWithoutARunningLevel) {
  LogCapture log;
  game->gameManager->addScore(321);
  game->saveGameState(false);
  EXPECT_EQ(read("game.sav.dat"), SIGNATURE + progressStream() + std::string("\0\0", 2));
  EXPECT_FALSE(exists("level.sav.dat"));
  EXPECT_EQ(log.lines.back(), "[QUARVL]: Game State successfuly saved");

  // A running level: the level flag is 1 and the level file holds its state.
  start();
  game->levelManager->getContext()->addScore(9);
  game->saveGameState(false);
  EXPECT_EQ(read("game.sav.dat"), SIGNATURE + progressStream() + std::string("\0\1", 2));
  EXPECT_EQ(read("level.sav.dat"), levelStream());

  // Keeping the level file: flag 1, the level file as it was.
  write("level.sav.dat", "older level");
  game->saveGameState(true);
  EXPECT_EQ(read("game.sav.dat").back(), '\1');
  EXPECT_EQ(read("level.sav.dat"), "older level");

  // No temporary file is left behind.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(documents.path())) {
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    ++entries;
  }
  EXPECT_GE(entries, 2);
}

TEST_F(GameSavesGl, SignaturesThatAreNotTheGamesAreInvalid) {
  std::string body = progressStream() + std::string("\0\0", 2);
  struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"other letters", std::string("\x0f\0\0\0", 4) + "QUARVELLEXANTOZ" + body},
      {"length 14", std::string("\x0e\0\0\0", 4) + "QUARVELLEXANTO" + body},
      {"length 16 with the right start", std::string("\x10\0\0\0", 4) + "QUARVELLEXANTOSS" + body},
      {"a huge length", std::string("\xff\xff\xff\x7f", 4) + "QUARVELLEXANTOS" + body},
      {"a negative length", std::string("\xff\xff\xff\xff", 4) + body},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write("game.sav.dat", c.bytes);
    {
      LogCapture log;
      game->gameStateLoaded = false;
      game->loadGameState();
      EXPECT_TRUE(log.contains("[QUARVL]: Invalid Game State signature"));
      EXPECT_FALSE(game->gameStateLoaded);
    }
    LogCapture log;
    game->loadGame(false);
    EXPECT_TRUE(log.contains("[QUARVL]: Invalid game state file"));
    EXPECT_EQ(top()->name, "StoryScreen");
  }
}

TEST_F(GameSavesGl, LoadingAGameResumesWhereItWasSaved) {
  LogCapture log;
  std::remove(documentFile("game.sav.dat").c_str());
  game->loadGame(false);
  EXPECT_TRUE(log.contains("[QUARVL]: Could find game state file"));
  EXPECT_EQ(top()->name, "StoryScreen");

  game->saveGameState(false);
  game->loadGame(false);
  EXPECT_EQ(top()->name, "MapScreen");

  // Cut by its last byte or two: the progress stays, no level is resumed, and the log says so.
  std::string file = read("game.sav.dat");
  for (size_t cut : {1, 2}) {
    write("game.sav.dat", file.substr(0, file.size() - cut));
    LogCapture cutLog;
    game->loadGame(false);
    EXPECT_EQ(top()->name, "MapScreen") << cut;
    EXPECT_FALSE(game->interrupted);
    EXPECT_TRUE(cutLog.contains(
        "[QUARVL]: The game file ends before its two flag bytes: no level is resumed"));
  }

  // Saved inside a level: the level again, resumed (2) or replayed (0).
  game->gameManager->setCurrentLevel("street", "market");
  write("game.sav.dat", SIGNATURE + progressStream() + std::string("\0\1", 2));
  for (bool replay : {false, true}) {
    game->loadGame(replay);
    auto* loading = dynamic_cast<LevelLoadingScreen*>(top());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->stageName, "street");
    EXPECT_EQ(loading->levelName, "market");
    EXPECT_EQ(loading->startMode, replay ? 0 : 2);
  }
}

TEST_F(GameSavesGl, TheFirstSaveOfARunKeepsTheProgressOfTheLastOne) {
  game->gameManager->addScore(500);
  game->saveGameState(false);
  relaunch();  // its content load grants the pro pack and saves
  EXPECT_TRUE(game->gameStateLoaded);
  EXPECT_EQ(game->gameManager->getScore(), 500);
  EXPECT_TRUE(game->gameManager->isAchieved("unlock_pro"));

  // Progress between two saves of a run stays: the second does not read the file again.
  game->gameManager->addScore(25);
  game->saveGameState(false);
  relaunch();
  EXPECT_EQ(game->gameManager->getScore(), 525);
}

TEST_F(GameSavesGl, ADamagedGameFileNeverCostsTheProgressInMemoryOrTheFile) {
  game->gameManager->addScore(700);
  game->gameManager->setLives(4);
  game->saveGameState(false);
  const std::string good = read("game.sav.dat");
  relaunch();
  const std::string model = progressStream();

  auto attempt = [&](const std::string& bytes, const std::string& what) {
    // The progress as it was before the attempt.
    delete game->gameManager;
    game->createGameManager();
    std::istringstream again(model);
    game->gameManager->load(again);
    write("game.sav.dat", bytes);
    game->gameStateLoaded = false;
    game->loadGameState();
    bool loaded = game->gameStateLoaded;
    if (!loaded) {
      EXPECT_EQ(progressStream(), model) << what;
    }
    return loaded;
  };
  // Cut anywhere inside the progress stream; cut only in its flag bytes, the
  // progress it holds is read.
  for (size_t length = 0; length < good.size(); ++length) {
    const bool flagsOnly = length + 2 >= good.size();
    EXPECT_EQ(attempt(good.substr(0, length), "cut at " + std::to_string(length)), flagsOnly);
  }
  for (size_t at = 0; at < good.size(); ++at) {
    std::string flipped = good;
    flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
    attempt(flipped, "flipped at " + std::to_string(at));
  }

  // A save after a failed read keeps the damaged file aside and writes a good one.
  const std::string damaged = good.substr(0, good.size() / 2);
  write("game.sav.dat", damaged);
  game->gameStateLoaded = false;
  LogCapture log;
  game->saveGameState(false);
  EXPECT_TRUE(log.contains("[QUARVL]: Error loading Game State"));
  EXPECT_EQ(read("game.sav.damaged.dat"), damaged);
  game->gameStateLoaded = false;
  game->loadGameState();
  EXPECT_TRUE(game->gameStateLoaded);

  // A second damaged file is kept beside the first, never over it; so is a third.
  const char* later[] = {"game.sav.damaged.2.dat", "game.sav.damaged.3.dat"};
  for (size_t cut = 1; cut <= 2; ++cut) {
    const char* kept = later[cut - 1];
    const std::string another = good.substr(0, good.size() / (cut + 2));
    write("game.sav.dat", another);
    game->gameStateLoaded = false;
    LogCapture again;
    game->saveGameState(false);
    EXPECT_TRUE(again.contains(std::string("[QUARVL]: The unreadable game file was kept as ") + kept));
    EXPECT_EQ(read(kept), another);
  }
  EXPECT_EQ(read("game.sav.damaged.dat"), damaged);
}

TEST_F(GameSavesGl, SaveFilesThatAreNotRegularFilesAreRefusedWithoutWaiting) {
  game->saveGameState(false);
  struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* found;
  } cases[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "a FIFO"},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(documentFile("game.sav.dat"));
    c.make(documentFile("game.sav.dat"));
    LogCapture log;
    game->loadGame(false);  // a FIFO would hold this up for ever
    EXPECT_TRUE(log.contains(std::string("[QUARVL]: Cannot read game.sav.dat: it is ") + c.found));
    EXPECT_EQ(top()->name, "StoryScreen");
    game->gameStateLoaded = false;
    game->loadGameState();
    EXPECT_FALSE(game->gameStateLoaded);

    // The level file too: the level starts fresh.
    start();
    std::filesystem::remove_all(documentFile("level.sav.dat"));
    c.make(documentFile("level.sav.dat"));
    LogCapture level;
    start(LevelSpec(), 2);
    EXPECT_TRUE(level.contains(std::string("[QUARVL]: Cannot read level.sav.dat: it is ") + c.found));
    EXPECT_TRUE(level.contains("[QUARVL]: No level state to resume from; the level starts fresh"));
    std::filesystem::remove_all(documentFile("level.sav.dat"));
  }
  // The save that follows keeps what stood there aside and writes a good file.
  game->saveGameState(false);
  struct stat info;
  ASSERT_EQ(stat(documentFile("game.sav.dat").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_TRUE(exists("game.sav.damaged.dat"));
}

TEST_F(GameSavesGl, ASaveThatCannotWriteSaysSoAndKeepsTheLastGoodFiles) {
  game->saveGameState(false);
  const std::string good = read("game.sav.dat");
  // The level file's place is taken by a folder: the level cannot be saved,
  // so the game file that would point at it is not written either.
  start();
  std::filesystem::create_directories(documentFile("level.sav.dat") + "/in-the-way");
  game->gameManager->addScore(10);
  LogCapture log;
  game->saveGameState(false);
  EXPECT_FALSE(log.contains("[QUARVL]: Game State successfuly saved"));
  EXPECT_GE(log.indexOf("[QUARVL]: Game State not saved; the last saved game stays"), 0);
  EXPECT_EQ(read("game.sav.dat"), good);

  // A documents folder that cannot be made.
  ResourcePaths::instance()->setDocumentsPath("/proc/quarvl-cannot-be-here");
  LogCapture unwritable;
  game->saveGameState(true);
  EXPECT_FALSE(unwritable.contains("[QUARVL]: Game State successfuly saved"));
  ResourcePaths::instance()->setDocumentsPath(documents.path());
  EXPECT_EQ(read("game.sav.dat"), good);
}

TEST_F(GameSavesGl, ResetProgressStartsAfreshWithTheProPack) {
  game->gameManager->addScore(900);
  start(LevelSpec(), 1);  // a new start from the map saves the level too
  ASSERT_TRUE(exists("level.sav.dat"));
  write("interrupted.sav.dat", "x");
  game->showMainMenu();  // the reset is asked for from the main menu's options
  game->resetProgress();
  EXPECT_EQ(game->gameManager->getScore(), 0);
  EXPECT_TRUE(game->gameManager->isAchieved("unlock_pro"));
  EXPECT_FALSE(exists("level.sav.dat"));
  EXPECT_FALSE(exists("interrupted.sav.dat"));
  // The grant saved the fresh progress; it keeps no level.
  ASSERT_TRUE(exists("game.sav.dat"));
  EXPECT_EQ(read("game.sav.dat").back(), '\0');
}

TEST_F(GameSavesGl, ALevelSavedInOneRunResumesInTheNext) {
  start(LevelSpec(), 1);
  LevelContext* context = game->levelManager->getContext();
  context->setLives(2);
  context->addScore(33);
  context->addKeys("gold");
  game->saveGameState(false);
  const std::string saved = read("level.sav.dat");

  relaunch();  // the pro pack's save keeps the level file and its flag
  EXPECT_EQ(read("game.sav.dat").back(), '\1');
  game->loadGame(false);
  auto* loading = dynamic_cast<LevelLoadingScreen*>(top());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->startMode, 2);

  LogCapture log;
  start(LevelSpec(), 2);
  EXPECT_GE(log.indexOf("[QUARVL]: Loading Level State"), 0);
  context = game->levelManager->getContext();
  EXPECT_EQ(context->getLives(), 2);
  EXPECT_EQ(context->getScore(), 33);
  EXPECT_EQ(context->getKeyRegistry().count("gold"), 1);
  EXPECT_EQ(read("level.sav.dat"), saved);  // a resume does not save

  // A cut level file: the level starts fresh and says so.
  write("level.sav.dat", saved.substr(0, saved.size() - 3));
  LogCapture cut;
  start(LevelSpec(), 2);
  EXPECT_TRUE(cut.contains("[QUARVL]: The level state is damaged or incomplete; the level starts fresh"));
  EXPECT_TRUE(cut.contains("[QUARVL]: level.sav.dat was not resumed"));
  EXPECT_EQ(game->levelManager->getContext()->getScore(), 0);
  EXPECT_EQ(game->levelManager->getContext()->getLives(), 3);
}

TEST_F(GameSavesGl, StartModesSaveOrRestore) {
  // A start from the map saves, unless the game file came from an interrupted game.
  game->interrupted = true;
  start(LevelSpec(), 1);
  EXPECT_FALSE(exists("level.sav.dat"));

  // Resuming an interrupted game reads its own level file, then forgets the mark.
  game->levelManager->getContext()->setScore(44);
  std::string state = levelStream();
  write("interrupted.sav.dat", state);
  start(LevelSpec(), 2);
  EXPECT_EQ(game->levelManager->getContext()->getScore(), 44);
  EXPECT_FALSE(game->interrupted);

  start(LevelSpec(), 1);
  EXPECT_TRUE(exists("level.sav.dat"));
  EXPECT_EQ(read("game.sav.dat").back(), '\1');
}
