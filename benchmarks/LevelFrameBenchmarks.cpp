// The game's own CPU in a level frame: the frame's update and the building of
// its batches, with the GL driver's work taken out (the time inside its draw
// calls and clears, see GlDriverTime). The reported time is the game's own
// CPU time of a frame, update and draw together. The levels are the demo
// game's; the growth with the objects near the camera is measured on the
// first level with scarabs added around the heroes.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GlDriverTime.h"
#include "LargeLevel.h"
#include "Shell/Analytics.h"
#include "Shell/Game.h"
#include "Shell/GameScreen.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"
#include "support/TempDir.h"
#include "support/TestGlContext.h"

namespace {

double threadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The game started on a content folder, in the named level of its flow.
class RunningLevel {
 public:
  RunningLevel(const std::string& content, const std::string& level) {
    ScreenManager::instance()->removeAll();
    ResourcePaths::instance()->setBundlePath(content);
    ResourcePaths::instance()->setDocumentsPath(documents.path());
    Analytics::instance()->clear();
    game = Game::instance();
    game->setWidth(960);
    game->setHeight(640);
    game->init(0, 1.0f, 0, false);
    ScreenManager::instance()->setupView();
    game->start();
    ok = game->showLevelByName(level);
    for (int i = 0; ok && i < 600 && !inLevel(); ++i) {
      // The tutorial's control help closes as a click would close it.
      GameScreen* top = ScreenManager::instance()->getScreens().back();
      if (top->name == "SlidshowScreen" && top->state == Active) top->exitScreen();
      frame();
    }
    ok = ok && inLevel();
    for (int i = 0; ok && i < 120; ++i) frame();  // the heroes land, the level settles
  }
  ~RunningLevel() {
    game->destroy();
    ScreenManager::instance()->removeAll();
    ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
  }

  void frame() {
    game->update(1.0f / 60.0f);
    game->draw(1.0f / 60.0f);
  }
  static bool inLevel() {
    const auto& screens = ScreenManager::instance()->getScreens();
    return screens.size() == 1 && screens.front()->name == "LevelScreen" &&
           screens.front()->state == Active;
  }

  TempDir documents;
  TestGlContext gl{960, 640};
  Game* game = nullptr;
  bool ok = false;
};

void runFrames(benchmark::State& state, const std::string& content, const std::string& level) {
  RunningLevel running(content, level);
  if (!running.ok) {
    state.SkipWithError(("the level did not start: " + level).c_str());
    return;
  }
  double update = 0;
  double draw = 0;
  double driver = 0;
  double calls = 0;
  for (auto _ : state) {
    double glBefore = GlDriverTime::seconds();
    int callsBefore = GlDriverTime::drawCalls();
    double start = threadSeconds();
    running.game->update(1.0f / 60.0f);
    double updated = threadSeconds();
    running.game->draw(1.0f / 60.0f);
    double drawn = threadSeconds();
    double gl = GlDriverTime::seconds() - glBefore;
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
    update += updated - start;
    draw += drawn - updated;
    driver += gl;
    calls += GlDriverTime::drawCalls() - callsBefore;
    double own = (drawn - start) - gl;
    state.SetIterationTime(own > 0 ? own : 0);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["update_us"] = update / n * 1e6;
  state.counters["draw_own_us"] = (draw - driver) / n * 1e6;
  state.counters["driver_us"] = driver / n * 1e6;
  state.counters["draw_calls"] = calls / n;
}

const char* const LEVELS[] = {"tutorial.first", "street.market", "street.well", "street.bridge"};

// Each demo level as it starts, the heroes standing: 600 frames (ten seconds of play).
void BM_LevelFrame(benchmark::State& state) {
  const std::string level = LEVELS[state.range(0)];
  state.SetLabel(level);
  runFrames(state, QUARVL_SOURCE_DIR "/content", level);
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 3)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first level with n more walking scarabs on the ground around the heroes.
void BM_LevelFrameScarabs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TempDir content;
  std::filesystem::copy(QUARVL_SOURCE_DIR "/content", content.path(),
                        std::filesystem::copy_options::recursive);
  const std::string file = content.path() + "/Content-hires/levels/tutorial_first.tmx";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string level = text.str();
  std::vector<int> xs;
  for (int i = 0; i < count; ++i) xs.push_back(160 + (i * 720) / std::max(count, 1));
  std::string group = scarabGroup(xs, 480);
  level.insert(level.rfind("</map>"), group);
  std::ofstream(file) << level;
  runFrames(state, content.path(), "tutorial.first");
  state.counters["scarabs"] = count;
}
BENCHMARK(BM_LevelFrameScarabs)->Arg(0)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Iterations(600)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
