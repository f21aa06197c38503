#include "Audio/VTSoundEngine.h"

VTSoundEngine* VTSoundEngine::instance() {
  static VTSoundEngine* engine = new VTSoundEngine();
  return engine;
}

VTSoundEngine::VTSoundEngine() : musicLooping(false) {}

void VTSoundEngine::playMusic(const std::string& name, bool loop, bool) {
  musicName = name;
  musicLooping = loop;
}

void VTSoundEngine::stopMusic() { musicName.clear(); }
