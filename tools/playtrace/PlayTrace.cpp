// Plays the demo game from launch by the play scripts, level by level, the
// way the play-through test does, and prints the hero's state while the
// chosen level runs: a help for recording and mending play scripts.
//
// The levels before the chosen one play by their own scripts first; with
// --direct the program starts the level at once (as its --level option
// does), with a new game's lives and energy. Every N frames (10 by default)
// and at the start of each script step a line tells the step's line number,
// the frame, where the hero is and what the level holds; the end says which
// screen the level ended on. usage() below lists the options.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Audio/VTSoundEngine.h"
#include "Core/Environment.h"
#include "Shell/ResourcePaths.h"
#include "support/LoopbackAudio.h"
#include "support/PlayThrough.h"
#include "support/PngWriter.h"

#include <GLES/gl.h>

namespace {

void usage(std::FILE* out) {
  std::fprintf(out,
               "usage: quarvl_playtrace [options] STAGE.LEVEL (a level of the demo flow)\n"
               "  --every N          a line every N frames (10), and at the start of each step\n"
               "  --direct           start the level at once, as the game's --level does\n"
               "  --profile NAME     play as that device: iphone-retina (the default), iphone,\n"
               "                     ipad, ipad-retina\n"
               "  --script FILE      play the level by this script, not its own\n"
               "  --shot WHEN PATH   save the frame WHEN of the level as a PNG picture at PATH\n"
               "                     (any path; its folders are made). WHEN is a frame number\n"
               "                     as the lines count them, or line:N, the first frame of the\n"
               "                     step on line N of the script; several, split by commas,\n"
               "                     save one picture each, named PATH with -WHEN before its\n"
               "                     extension (shots/a.png: shots/a-120.png, shots/a-line12.png).\n"
               "                     --shot may be given more than once.\n"
               "  -h, --help         this text\n");
}

// The frame as it was drawn (read before the swap), as a PNG picture.
PngSpec readFrame(int width, int height) {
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
  return spec;
}

// One picture asked for: when (a frame, or a script line) and where.
struct Shot {
  int frame = -1;
  int line = -1;
  std::string path;
  bool saved = false;
};

bool readCount(const std::string& text, int& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
  value = std::atoi(text.c_str());
  return true;
}

// "120" or "line:12", "120,line:12" ...; false for anything else.
bool addShots(const std::string& whens, const std::string& path, std::vector<Shot>& shots) {
  std::vector<std::string> list;
  for (size_t start = 0;;) {
    size_t comma = whens.find(',', start);
    list.push_back(whens.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  for (const std::string& when : list) {
    Shot shot;
    bool isLine = when.compare(0, 5, "line:") == 0;
    if (!readCount(isLine ? when.substr(5) : when, isLine ? shot.line : shot.frame)) return false;
    shot.path = path;
    if (list.size() > 1) {
      std::filesystem::path p(path);
      std::string tag = isLine ? "line" + when.substr(5) : when;
      shot.path = (p.parent_path() / (p.stem().string() + "-" + tag + p.extension().string())).string();
    }
    shots.push_back(shot);
  }
  return true;
}

// The frame of the level at which each step of the script starts, by line.
std::map<int, int> stepStarts(const std::string& script) {
  std::map<int, int> starts;
  std::vector<PlayStep> steps;
  std::string error;
  if (!readPlayScript(script, steps, error)) return starts;
  int frame = 0;
  for (const PlayStep& step : steps) {
    starts[step.line] = frame;
    frame += step.frames;
  }
  return starts;
}

}  // namespace

int main(int argc, char** argv) {
  int every = 10;
  std::string target;
  bool direct = false;
  std::string profile = "iphone-retina";
  std::string script;
  std::vector<Shot> shots;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      usage(stdout);
      return 0;
    } else if (arg == "--every" && i + 1 < argc) {
      every = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--shot" && i + 2 < argc) {
      std::string whens = argv[++i];
      std::string path = argv[++i];
      if (path.empty() || !addShots(whens, path, shots)) {
        std::fprintf(stderr, "quarvl_playtrace: --shot %s %s: WHEN is a frame number or line:N\n",
                     whens.c_str(), path.c_str());
        return 2;
      }
    } else if (arg == "--profile" && i + 1 < argc) {
      profile = argv[++i];
    } else if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (arg == "--direct") {
      direct = true;
    } else if (arg.compare(0, 1, "-") == 0 || !target.empty()) {
      usage(stderr);
      return 2;
    } else {
      target = arg;
    }
  }
  size_t last = 0;
  while (last < demoPlayLevels().size() && demoPlayLevels()[last].id() != target) ++last;
  if (last == demoPlayLevels().size() || !findDeviceProfile(profile)) {
    usage(stderr);
    return 2;
  }
  std::string levelScript = script.empty() ? demoPlayLevels()[last].scriptPath() : script;
  std::map<int, int> starts = stepStarts(levelScript);
  for (Shot& shot : shots) {
    if (shot.line < 0) continue;
    auto found = starts.find(shot.line);
    if (found == starts.end()) {
      std::fprintf(stderr, "quarvl_playtrace: line %d of %s holds no step\n", shot.line, levelScript.c_str());
      return 2;
    }
    shot.frame = found->second;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  char folder[] = "/tmp/quarvl-playtrace-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
  ResourcePaths::instance()->setDocumentsPath(folder);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  ShellOptions options;
  options.profile = *findDeviceProfile(profile);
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
    PngSpec picture;
    bool captured = false;
    for (size_t i = direct ? last : 0; i <= last && status == 0; ++i) {
      std::function<void(const PlayStep&, int)> watch;
      if (i == last) {
        // A frame is read before its swap and saved once the script's step
        // has run it: the frames before the script's first (the loading
        // screen) are read too, and the last of them is the one kept.
        watch = [&](const PlayStep& step, int within) {
          if (within == 0 || frame % every == 0) {
            std::printf("line %3d frame %5d  %s\n", step.line, frame, PlayDriver::heroLine().c_str());
          }
          for (Shot& shot : shots) {
            if (shot.frame != frame || !captured) continue;
            try {
              writePng(shot.path, picture);
              shot.saved = true;
              std::printf("frame %5d saved as %s\n", frame, shot.path.c_str());
            } catch (const std::exception& e) {
              std::fprintf(stderr, "quarvl_playtrace: %s\n", e.what());
            }
          }
          captured = false;
          ++frame;
        };
        app.getController().setBeforeSwap([&] {
          bool wanted = false;
          for (const Shot& shot : shots) wanted = wanted || shot.frame == frame;
          if (!wanted) return;
          picture = readFrame(app.getController().drawableWidth(), app.getController().drawableHeight());
          captured = true;
        });
      }
      std::string error = direct ? playStartedLevel(driver, i, watch, i == last ? script : "")
                                 : playLevelFromMap(driver, i, watch, i == last ? script : "");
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
    app.getController().setBeforeSwap(nullptr);
    for (const Shot& shot : shots) {
      if (shot.saved) continue;
      std::fprintf(stderr, "quarvl_playtrace: frame %d was not saved as %s\n", shot.frame, shot.path.c_str());
      status = 1;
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
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
