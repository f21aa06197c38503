// The renderer's test program: real OpenGL (SDL's offscreen video on Mesa), a
// fresh test platform for every test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/KVTestPlatform.h"

namespace {

class FreshPlatform : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { kv::TestPlatform::installFresh(); }
  void OnTestEnd(const testing::TestInfo&) override { kv::Platform::resetForTesting(); }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshPlatform);
  return RUN_ALL_TESTS();
}
