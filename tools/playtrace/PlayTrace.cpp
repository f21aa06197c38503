// Plays the demo game from launch by the play scripts, level by level, the
// way the play-through test does, and prints the hero's state while the
// chosen level runs: a help for recording and mending play scripts.
//
//   quarvl_playtrace [--every N] [--direct] [--shot FRAME PATH] STAGE.LEVEL
//
// The levels before the chosen one play by their own scripts first; with
// --direct the program starts the level at once (as its --level option
// does), with a new game's lives and energy. Every
// N frames (10 by default) and at the start of each script step a line
// tells the step's line number, the frame, where the hero is and what the
// level holds; the end says which screen the level ended on.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Audio/VTSoundEngine.h"
#include "Core/Environment.h"
#include "Shell/ResourcePaths.h"
#include "support/LoopbackAudio.h"
#include "support/PlayThrough.h"
#include "support/PngWriter.h"

#include <GLES/gl.h>

namespace {

// The frame as it was drawn (read before the swap), as a PNG picture.
void saveFrame(const std::string& path, int width, int height) {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = 2;
  spec.samples.reserve(static_cast<size_t>(width) * height * 3);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) spec.samples.push_back(rgba[(static_cast<size_t>(y) * width + x) * 4 + c]);
    }
  }
  writePng(path, spec);
}

}  // namespace

int main(int argc, char** argv) {
  int every = 10;
  std::string target;
  bool direct = false;
  int shotFrame = -1;
  std::string shotPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--every" && i + 1 < argc) {
      every = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--shot" && i + 2 < argc) {
      shotFrame = std::atoi(argv[++i]);
      shotPath = argv[++i];
    } else if (arg == "--direct") {
      direct = true;
    } else {
      target = arg;
    }
  }
  size_t last = 0;
  while (last < demoPlayLevels().size() && demoPlayLevels()[last].id() != target) ++last;
  if (last == demoPlayLevels().size()) {
    std::fprintf(stderr, "usage: quarvl_playtrace [--every N] [--direct] [--shot FRAME PATH] STAGE.LEVEL (a level of the demo flow)\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  char folder[] = "/tmp/quarvl-playtrace-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
  ResourcePaths::instance()->setDocumentsPath(folder);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  ShellOptions options;
  options.profile = *findDeviceProfile("iphone-retina");
  options.documentsFolder = folder;
  if (direct) options.startLevel = target;
  int status = 0;
  {
    LoopbackAudio audio;
    ShellApp app(options);
    if (!app.start()) return 1;
    app.getController().setPaced(false);
    PlayDriver driver(app);
    driver.setAfterFrame([&] { audio.render(LoopbackAudio::RATE / 60); });
    if (!direct) {
      driver.settleOn({"MenuScreen"});
      driver.tap("jump");
    }
    int frame = 0;
    for (size_t i = direct ? last : 0; i <= last && status == 0; ++i) {
      std::function<void(const PlayStep&, int)> watch;
      if (i == last) {
        watch = [&](const PlayStep& step, int within) {
          if (within == 0 || frame % every == 0) {
            std::printf("line %3d frame %5d  %s\n", step.line, frame, PlayDriver::heroLine().c_str());
          }
          ++frame;
        };
        if (shotFrame >= 0) {
          app.getController().setBeforeSwap([&] {
            if (frame == shotFrame) {
              saveFrame(shotPath, app.getController().drawableWidth(), app.getController().drawableHeight());
            }
          });
        }
      }
      std::string error = direct ? playStartedLevel(driver, i, watch) : playLevelFromMap(driver, i, watch);
      std::printf("%s: %s\n", demoPlayLevels()[i].id().c_str(), error.empty() ? "finished" : error.c_str());
      if (!error.empty()) {
        std::printf("  %s\n", PlayDriver::heroLine().c_str());
        status = 1;
      } else if (i < last) {
        error = continueToMap(driver);
        if (!error.empty()) {
          std::printf("  %s\n", error.c_str());
          status = 1;
        }
      }
    }
    std::printf("on top: %s\n", PlayDriver::top().c_str());
    // The flags around the hero at the end: where it stands and what bars it.
    LevelManager* level = Game::instance()->levelManager;
    Player* hero = level && level->getContext() ? level->getContext()->getActivePlayer() : nullptr;
    if (hero) {
      Environment* env = level->getContext()->getEnvironment();
      int cx = static_cast<int>(hero->getPosition().x);
      int cy = static_cast<int>(hero->getPosition().y);
      for (int row = cy - 4; row <= cy + 3; ++row) {
        std::printf("row %3d:", row);
        for (int col = cx - 6; col <= cx + 6; ++col) std::printf(" %2d", env->getFlags(col, row));
        std::printf("%s\n", row == cy ? "   <- hero" : "");
      }
      std::printf("columns %d to %d\n", cx - 6, cx + 6);
    }
    app.quit();
  }
  Game::instance()->destroy();
  SDL_Quit();
  std::system((std::string("rm -rf ") + folder).c_str());
  return status;
}
