// The game's own CPU in a level frame: the frame's update and the building of
// its batches, with the GL driver's work taken out (the time inside every GL
// call, see GlDriverTime). The reported time is the game's own time of a
// frame, update and draw together: the frame's wall time less the time inside
// GL, so time the thread lost to other programs while in the game's code
// counts against the game (the thread's CPU clock costs more per reading than
// most GL calls take, and so cannot time them). The levels are the demo
// game's; the growth with the objects near the camera is measured on the
// first level with scarabs added around the heroes.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "FramesOnce.h"
#include "GlDriverTime.h"
#include "LargeLevel.h"
#include "Core/Environment.h"
#include "Core/LevelManager.h"
#include "Core/Map.h"
#include "Screens/LevelScreen.h"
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

// One frame's times: the game's own (wall time less the time inside GL
// calls) for the update and the draw, the time inside GL, the thread's CPU.
struct FrameTimes {
  double update = 0;
  double drawOwn = 0;
  double driver = 0;
  double driverState = 0;  // of which in the state calls (not draws or clears)
  double cpu = 0;
  int calls = 0;
  int drawCalls = 0;
};

FrameTimes timedFrame(RunningLevel& running) {
  FrameTimes times;
  double cpuStart = threadSeconds();
  int callsBefore = GlDriverTime::calls();
  int drawsBefore = GlDriverTime::drawCalls();
  double state0 = GlDriverTime::stateSeconds();
  double gl0 = GlDriverTime::seconds();
  double start = GlDriverTime::now();
  running.game->update(1.0f / 60.0f);
  double gl1 = GlDriverTime::seconds();
  double updated = GlDriverTime::now();
  running.game->draw(1.0f / 60.0f);
  double gl2 = GlDriverTime::seconds();
  double drawn = GlDriverTime::now();
  times.cpu = threadSeconds() - cpuStart;
  times.update = (updated - start) - (gl1 - gl0);
  times.drawOwn = (drawn - updated) - (gl2 - gl1);
  times.driver = gl2 - gl0;
  times.driverState = GlDriverTime::stateSeconds() - state0;
  times.calls = GlDriverTime::calls() - callsBefore;
  times.drawCalls = GlDriverTime::drawCalls() - drawsBefore;
  return times;
}

// The sums of a run of frames, and each frame's own time for the median.
struct FrameTotals {
  void add(const FrameTimes& frame) {
    sum.update += frame.update;
    sum.drawOwn += frame.drawOwn;
    sum.driver += frame.driver;
    sum.driverState += frame.driverState;
    sum.cpu += frame.cpu;
    sum.calls += frame.calls;
    sum.drawCalls += frame.drawCalls;
    own.push_back(std::max(0.0, frame.update + frame.drawOwn));
  }
  double ownMedian() {
    if (own.empty()) return 0;
    std::vector<double> sorted = own;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

  FrameTimes sum;
  std::vector<double> own;
};

// The value of an attribute of the XML element that starts at `from`, or -1.
int attributeAt(const std::string& text, size_t from, const std::string& name) {
  size_t end = text.find('>', from);
  size_t at = text.find(" " + name + "=\"", from);
  if (at == std::string::npos || at > end) return -1;
  return std::atoi(text.c_str() + at + name.size() + 3);
}

// Where the heroes of a level stand, in map pixels: the bottom of the first
// hero's box (the demo levels put their heroes on the ground), or -1.
int heroesFeet(const std::string& level) {
  size_t group = level.find("name=\"heroes\"");
  size_t hero = group == std::string::npos ? group : level.find("<object ", group);
  if (hero == std::string::npos) return -1;
  int y = attributeAt(level, hero, "y");
  int height = attributeAt(level, hero, "height");
  return y < 0 || height <= 0 ? -1 : y + height;
}

// A copy of the demo content whose first level has n more scarabs (walking
// enemies; the group gives them no acceleration and no fall, so they stand
// where they are put) around the heroes, on the ground at the heroes' feet.
struct ScarabLevel {
  std::unique_ptr<TempDir> content;
  std::vector<int> xs;  // the scarabs' left edges, map pixels
  int feet = -1;        // their boxes' bottom
};

// Null content, with the reason on standard error, when the level does not
// say where its heroes stand.
ScarabLevel contentWithScarabs(int count) {
  ScarabLevel added;
  added.content.reset(new TempDir());
  std::filesystem::copy(QUARVL_SOURCE_DIR "/content", added.content->path(),
                        std::filesystem::copy_options::recursive);
  const std::string file = added.content->path() + "/Content-hires/levels/tutorial_first.tmx";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string level = text.str();
  added.feet = heroesFeet(level);
  if (added.feet < 0) {
    std::fprintf(stderr, "no heroes' place in %s\n", file.c_str());
    added.content.reset();
    return added;
  }
  for (int i = 0; i < count; ++i) added.xs.push_back(160 + (i * 720) / std::max(count, 1));
  std::string group = scarabGroup(added.xs, added.feet - SCARAB_HEIGHT);
  level.insert(level.rfind("</map>"), group);
  std::ofstream(file) << level;
  return added;
}

// Whether every added scarab of the running level stands on the ground: the
// cells its box's bottom row lies in are free, those under it are not.
bool onTheGround(const ScarabLevel& added) {
  const int cell = 32;  // map pixels
  const auto* screen = dynamic_cast<const LevelScreen*>(ScreenManager::instance()->getScreens().front());
  const Environment* env = screen ? screen->levelManager->getEnvironment() : nullptr;
  if (!env || added.feet % cell != 0) return false;
  const int row = added.feet / cell;
  for (int x : added.xs) {
    for (int column = x / cell; column <= (x + cell - 1) / cell; ++column) {
      if (env->getFlags(column, row - 1) != FLAG_FREE || env->getFlags(column, row) == FLAG_FREE) return false;
    }
  }
  return true;
}

void runFrames(benchmark::State& state, const std::string& content, const std::string& level,
               const ScarabLevel* added = nullptr) {
  RunningLevel running(content, level);
  if (!running.ok) {
    state.SkipWithError(("the level did not start: " + level).c_str());
    return;
  }
  if (added && !onTheGround(*added)) {
    state.SkipWithError("the scarabs added are not on the ground");
    return;
  }
  FrameTotals totals;
  for (auto _ : state) {
    FrameTimes frame = timedFrame(running);
    state.PauseTiming();
    glFinish();  // the rasteriser's work of this frame, outside the time
    state.ResumeTiming();
    totals.add(frame);
    state.SetIterationTime(totals.own.back());
  }
  double n = static_cast<double>(state.iterations());
  const FrameTimes& sum = totals.sum;
  state.counters["update_us"] = sum.update / n * 1e6;
  state.counters["draw_own_us"] = sum.drawOwn / n * 1e6;
  state.counters["own_median_us"] = totals.ownMedian() * 1e6;
  state.counters["driver_us"] = sum.driver / n * 1e6;
  state.counters["driver_state_us"] = sum.driverState / n * 1e6;
  state.counters["cpu_us"] = sum.cpu / n * 1e6;
  state.counters["gl_calls"] = sum.calls / n;
  state.counters["draw_calls"] = sum.drawCalls / n;
}

const char* const LEVELS[] = {"tutorial.first", "street.market", "street.well", "street.bridge",
                              "street.tower"};

// Each demo level as it starts, the heroes standing: 600 frames (ten seconds of play).
void BM_LevelFrame(benchmark::State& state) {
  const std::string level = LEVELS[state.range(0)];
  state.SetLabel(level);
  runFrames(state, QUARVL_SOURCE_DIR "/content", level);
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 4)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first level with n more walking scarabs on the ground around the heroes.
void BM_LevelFrameScarabs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ScarabLevel added = contentWithScarabs(count);
  if (!added.content) {
    state.SkipWithError("the heroes' place is not known");
    return;
  }
  runFrames(state, added.content->path(), "tutorial.first", &added);
  state.counters["scarabs"] = count;
}
BENCHMARK(BM_LevelFrameScarabs)->Arg(0)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Iterations(600)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A level as the frame scripts name it: a demo level, or "tutorial.first+N",
// the first level with N more scarabs as BM_LevelFrameScarabs has them.
// Null, with the reason on standard error, when it did not start.
std::unique_ptr<RunningLevel> startNamedLevel(const std::string& name, ScarabLevel& added) {
  std::string level = name;
  size_t plus = name.find('+');
  if (plus != std::string::npos) {
    level = name.substr(0, plus);
    int scarabs = std::atoi(name.c_str() + plus + 1);
    if (level != "tutorial.first" || scarabs < 0) {
      std::fprintf(stderr, "scarabs are added to tutorial.first only: %s\n", name.c_str());
      return nullptr;
    }
    added = contentWithScarabs(scarabs);
    if (!added.content) return nullptr;
  }
  std::unique_ptr<RunningLevel> running(
      new RunningLevel(added.content ? added.content->path() : QUARVL_SOURCE_DIR "/content", level));
  if (!running->ok) {
    std::fprintf(stderr, "the level did not start: %s\n", name.c_str());
    return nullptr;
  }
  if (added.content && !onTheGround(added)) {
    std::fprintf(stderr, "the scarabs added to %s are not on the ground\n", level.c_str());
    return nullptr;
  }
  return running;
}

}  // namespace

const std::vector<std::string>& frameLevels() {
  static const std::vector<std::string> levels(std::begin(LEVELS), std::end(LEVELS));
  return levels;
}

int framesOnce(const std::string& name, int frames) {
  ScarabLevel added;
  std::unique_ptr<RunningLevel> running = startNamedLevel(name, added);
  if (!running) return 1;
#ifdef CALLGRIND_START_INSTRUMENTATION
  // The level's start ran uninstrumented (valgrind --instr-atstart=no).
  CALLGRIND_START_INSTRUMENTATION;
#endif
  measuredFrames(running->game, frames);
  return 0;
}

void measuredFrames(Game* game, int frames) {
  for (int i = 0; i < frames; ++i) {
    game->update(1.0f / 60.0f);
    game->draw(1.0f / 60.0f);
    glFinish();
  }
}

int framesWall(const std::string& name, int frames) {
  ScarabLevel added;
  std::unique_ptr<RunningLevel> running = startNamedLevel(name, added);
  if (!running) return 1;
  FrameTotals totals;
  for (int i = 0; i < frames; ++i) {
    totals.add(timedFrame(*running));
    glFinish();
  }
  const double n = std::max(frames, 1);
  std::printf("%s own_median_us %.1f update_us %.1f draw_own_us %.1f driver_us %.1f\n", name.c_str(),
              totals.ownMedian() * 1e6, totals.sum.update / n * 1e6, totals.sum.drawOwn / n * 1e6,
              totals.sum.driver / n * 1e6);
  return 0;
}
