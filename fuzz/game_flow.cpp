// The progress model's content: the game flow, the achievement definitions
// or the treasure list, as the first byte chooses (0, 1, 2); the rest is the
// file, read with the demo's other two as the game reads them at launch, and
// the achievements worked out once.
#include "Core/GameManager.h"
#include "Core/ProgressHost.h"
#include "FuzzSupport.h"

namespace {

// Reports go nowhere: the game itself is not started.
class QuietHost : public ProgressHost {
 public:
  std::string getVersion() override { return "1.0"; }
  void submitAchievement(const std::string&) override {}
  void reportScore(int, const std::string&) override {}
  void coinsChanged(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Fuzz::run([&] {
    Fuzz::useOverlayContent();
    std::string files[3] = {"gameFlow.xml", "achievementDefs.xml", "ui/treasures.dat"};
    const char* inputs[3] = {"fuzz/flow.xml", "fuzz/definitions.xml", "ui/fuzz/treasures.dat"};
    int which = data[0] % 3;
    files[which] = inputs[which];
    Fuzz::writeContent(std::string("Content/") + inputs[which], data + 1, size - 1);
    QuietHost host;
    GameManager manager(files[0], files[2], files[1], &host);
    manager.updateAchievements(0);
  });
  return 0;
}
