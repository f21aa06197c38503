// The client's test program: every test starts with a fresh test platform,
// so no singleton, store or queue carries over from the test before.
#include <gtest/gtest.h>

#include "Platform/KVTestPlatform.h"

namespace {

class FreshPlatform : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { kv::TestPlatform::installFresh(); }
  void OnTestEnd(const testing::TestInfo&) override { kv::Platform::resetForTesting(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshPlatform);
  return RUN_ALL_TESTS();
}
