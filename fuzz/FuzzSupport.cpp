#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Misc/Assert.h"
#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"
#include "support/TestGlContext.h"

// A content stop leaves what the reader had made unfreed, as the game's own
// stop would: leaks are no finding here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace fs = std::filesystem;

namespace {

struct ContentStop {};

// The log lines of the current input (the last few), and how many there were.
std::deque<std::string> recentLines;
size_t linesThisInput = 0;

// QUARVL_FUZZ_LOG=1 shows every log line, for replaying one input by hand.
bool showLog = false;

void keepLine(const std::string& line) {
  if (showLog) std::fprintf(stderr, "%s\n", line.c_str());
  ++linesThisInput;
  recentLines.push_back(line);
  if (recentLines.size() > 8) recentLines.pop_front();
}

void printRecentLines() {
  for (const std::string& line : recentLines) std::fprintf(stderr, "  log: %s\n", line.c_str());
}

void stopInput(const char* expression, const char* function, const char* file, int line) {
  if (linesThisInput > 0) throw ContentStop();
  std::fprintf(stderr, "A check stopped the game without a message naming the file:\n");
  printRecentLines();
  // Falls through to the normal stop: the input is a finding.
}

void setUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const char* show = std::getenv("QUARVL_FUZZ_LOG");
  showLog = show && show[0] == '1';
  Log::setSink(keepLine);
  setQuarvlAssertHandler(stopInput);
}

void removeScratch() {
  std::error_code ignored;
  fs::remove_all(Fuzz::scratch(), ignored);
}

// Links every entry of from into to, except the folders a target writes into
// (the top ones, "ui" and "levels"), which become real folders linked entry
// by entry in turn: a file written there never reaches the demo content.
void overlay(const fs::path& from, const fs::path& to, bool top) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    std::string name = entry.path().filename().string();
    bool real = entry.is_directory() && (top || name == "ui" || name == "levels");
    if (real) {
      overlay(entry.path(), to / name, false);
    } else {
      fs::create_symlink(entry.path(), to / name);
    }
  }
  if (!top) fs::create_directories(to / "fuzz");
}

}  // namespace

namespace Fuzz {

void run(const std::function<void()>& work) {
  setUpOnce();
  linesThisInput = 0;
  recentLines.clear();
  try {
    work();
  } catch (const ContentStop&) {
    // The game would have stopped here, naming the file: no finding.
  } catch (const std::exception& error) {
    std::fprintf(stderr, "An exception would end the game: %s\n", error.what());
    printRecentLines();
    std::abort();
  }
}

const std::string& scratch() {
  static std::string folder;
  if (folder.empty()) {
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                          "/quarvl-fuzz-XXXXXX";
    std::unique_ptr<char[]> name(new char[pattern.size() + 1]);
    std::copy(pattern.begin(), pattern.end(), name.get());
    name[pattern.size()] = '\0';
    if (!mkdtemp(name.get())) {
      std::perror("mkdtemp");
      std::abort();
    }
    folder = name.get();
    std::atexit(removeScratch);
  }
  return folder;
}

void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::error_code ignored;
  fs::remove(path, ignored);  // a link to the demo content stays untouched
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
  std::string path = scratch() + "/" + name;
  writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
  return path;
}

const std::string& useOverlayContent() {
  static std::string bundle;
  if (bundle.empty()) {
    setUpOnce();
    bundle = scratch() + "/content";
    overlay(QUARVL_SOURCE_DIR "/content", bundle, true);
    fs::create_directories(scratch() + "/data");
    ResourcePaths::instance()->setBundlePath(bundle);
    ResourcePaths::instance()->setDocumentsPath(scratch() + "/data");
  }
  return bundle;
}

void writeContent(const std::string& relative, const uint8_t* data, size_t size) {
  writeFile(useOverlayContent() + "/" + relative,
            std::string(reinterpret_cast<const char*>(data), size));
}

void restoreContent(const std::string& relative) {
  fs::path path = useOverlayContent() + "/" + relative;
  std::error_code ignored;
  fs::remove(path, ignored);
  fs::create_symlink(fs::path(QUARVL_SOURCE_DIR "/content") / relative, path);
}

Game* startGame(bool withLevel) {
  static TestGlContext* gl = nullptr;
  static bool levelStarted = false;
  useOverlayContent();
  if (!gl) {
    gl = new TestGlContext(960, 640);
    if (!gl->ok()) {
      std::fprintf(stderr, "No GL context (SDL's offscreen driver)\n");
      std::abort();
    }
    ScreenManager::instance()->rectangle = IntRect(0, 0, 960, 640);
    Game* game = Game::instance();
    game->setWidth(960);
    game->setHeight(640);
    game->init(0, 1.0f, 0, false);
  }
  Game* game = Game::instance();
  if (withLevel && !levelStarted) {
    levelStarted = true;
    game->startLevel("tutorial", "first", 1);
  }
  return game;
}

bool seedsWanted() {
  static bool written = false;
  if (written || !std::getenv("QUARVL_FUZZ_SEEDS")) return false;
  written = true;
  return true;
}

void writeSeed(const std::string& name, const std::string& bytes) {
  writeFile(std::string(std::getenv("QUARVL_FUZZ_SEEDS")) + "/" + name, bytes);
}

}  // namespace Fuzz
