// The test program's entry: headless defaults first, so every test (and a
// run of the program by hand) gets a real GL context without a display and
// real OpenAL without a sound card. Values already set are kept.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Audio/VTSoundEngine.h"
#include "Shell/InputDispatcher.h"

namespace {

// Tests of one process start alike: the input dispatcher keeps no touches,
// buttons or listeners from the test before.
class FreshInput : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { InputDispatcher::instance()->reset(); }
  void OnTestEnd(const testing::TestInfo&) override { InputDispatcher::instance()->reset(); }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("LP_NUM_THREADS", "1", 0);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshInput());
  int result = RUN_ALL_TESTS();
  VTSoundEngine::destroyInstance();
  return result;
}
