#include "Shell/SoundLifecycle.h"

#include "Audio/VTSoundEngine.h"

namespace {

class EngineSound : public SoundLifecycle {
 public:
  // Stand in until the sound engine can suspend and resume.
  void suspend() override {}
  void resume() override {}
  void stopMusic() override { VTSoundEngine::instance()->stopMusic(); }
};

}  // namespace

SoundLifecycle* SoundLifecycle::engine() {
  static EngineSound sound;
  return &sound;
}
