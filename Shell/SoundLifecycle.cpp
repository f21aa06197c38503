/*
 * Forwards the lifecycle calls to the VTSoundEngine singleton through one stateless object that
 * engine() makes on first use.
 */
#include "Shell/SoundLifecycle.h"

#include "Audio/VTSoundEngine.h"

namespace {

class EngineSound : public SoundLifecycle {
 public:
  void suspend() override { VTSoundEngine::instance()->suspend(); }
  void resume() override { VTSoundEngine::instance()->resume(); }
  void stopMusic() override { VTSoundEngine::instance()->stopMusic(); }
};

}  // namespace

SoundLifecycle* SoundLifecycle::engine() {
  static EngineSound sound;
  return &sound;
}
