/*
 * Holds one reference to an effect in the engine and passes play, stop and volume calls on with
 * the source numbers it got from playing. Every such call goes through loadedEngine() first,
 * because buffer ids mean nothing to an engine made later.
 */
#include "Audio/Sound.h"

#include "Audio/VTSoundEngine.h"
#include "Misc/Assert.h"

namespace {
float globalVolume = 1.0f;
}

Sound::Sound(const std::string& name) : volume(1.0f) {
  VTSoundEngine* engine = VTSoundEngine::instance();
  generation = engine->getGeneration();
  this->bufferId = engine->registerSound(name + ".wav");
  QUARVL_ASSERT(this->bufferId != -1);
}

// Uses existing(), not instance(), so that asking never creates an engine.
VTSoundEngine* Sound::loadedEngine() const {
  VTSoundEngine* current = VTSoundEngine::existing();
  return current && current->getGeneration() == generation ? current : nullptr;
}

Sound::~Sound() {
  VTSoundEngine* engine = this->loadedEngine();
  if (!engine) return;
  for (int source : sources) engine->stopSound(bufferId, source);
  sources.clear();
  engine->releaseSound(bufferId);
}

void Sound::play(bool loop) {
  VTSoundEngine* engine = this->loadedEngine();
  if (!engine) {
    sources.clear();
    return;
  }
  // Forget the sources whose playback of this sound is over.
  for (size_t i = sources.size(); i-- > 0;) {
    // Going backwards keeps erase() from shifting entries not yet visited. A source since taken
    // over by another effect is dropped too.
    if (!engine->isSoundPlaying(bufferId, sources[i])) sources.erase(sources.begin() + i);
  }
  int source = engine->playSound(bufferId, 1.0f, 0.0f, volume * globalVolume, loop);
  if (source != VTSoundEngine::PLAY_ERROR) sources.push_back(source);
}

void Sound::stop() {
  VTSoundEngine* engine = this->loadedEngine();
  if (!engine) {
    sources.clear();
    return;
  }
  for (int source : sources) engine->stopSound(bufferId, source);
  sources.clear();
}

bool Sound::isPlaying() const {
  VTSoundEngine* engine = this->loadedEngine();
  if (!engine) return false;
  for (int source : sources) {
    if (engine->isSoundPlaying(bufferId, source)) return true;
  }
  return false;
}

bool Sound::isEffectPlaying() const {
  VTSoundEngine* engine = this->loadedEngine();
  return engine && engine->isSoundPlaying(bufferId, -1);
}

void Sound::setVolume(float v) {
  VTSoundEngine* engine = this->loadedEngine();
  if (!engine) {
    sources.clear();
    volume = v;
    return;
  }
  for (int source : sources) engine->setSoundVolume(bufferId, source, v * globalVolume);
  // Kept without the global factor: 0.5 under a global 0.5 plays at 0.25, and a later play()
  // applies the global volume of that moment.
  volume = v;
}

float Sound::getGlobalVolume() { return globalVolume; }
void Sound::setGlobalVolume(float v) { globalVolume = v; }
