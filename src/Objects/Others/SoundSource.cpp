#include "Objects/Others/SoundSource.h"

#include "Audio/Sound.h"
#include "Audio/VTSoundEngine.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Misc/Log.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"

SoundSource::SoundSource(const Vector2D& centre, const Vector2D& rectangle, const PropertyMap& properties)
    : sound(nullptr),
      fullDistance(optionalNumber(properties, "fullDistance", 0.0f)),
      fadeDistance(optionalNumber(properties, "fadeDistance", 0.0f)) {
  kind = KIND_SOUND_SOURCE;
  position = centre - rectangle * 0.5f;
  size = rectangle;
  if (!(fullDistance <= fadeDistance && fadeDistance != 0.0f)) {
    // A level's mistake, not the player's: the level plays on without it.
    Log::game("Sound source \"%s\" at (%g, %g) needs a fadeDistance above 0 and not below its "
              "fullDistance (%g, %g); it stays silent",
              propertyOr(properties, "filename", "").c_str(), static_cast<double>(position.x),
              static_cast<double>(position.y), static_cast<double>(fullDistance),
              static_cast<double>(fadeDistance));
    active = false;
    return;
  }
  sound = new Sound(propertyOr(properties, "filename", ""));
  // The loop starts in the first update that hears it: a source the level
  // never wakes holds none of the engine's few sources.
  sound->setVolume(0.0f);
}

SoundSource::~SoundSource() { delete sound; }

float SoundSource::volumeAt(float d) const {
  if (d <= fullDistance) return 1.0f;
  if (d >= fadeDistance) return 0.0f;
  return 1.0f - (d - fullDistance) / (fadeDistance - fullDistance);
}

void SoundSource::update(float, LevelContext* level) {
  if (!sound || !level || !level->getEnvironment()) return;
  float volume = volumeAt((level->getEnvironment()->getPosition() - position).length());
  if (sound->isPlaying()) {
    if (volume < 0.1f) {
      sound->stop();
    } else {
      sound->setVolume(volume);
    }
    return;
  }
  if (volume < 0.1f) return;
  // A loop that another effect took over waits for a free source rather
  // than taking one in turn: with more loops in hearing than sources they
  // would otherwise start each other over every frame.
  VTSoundEngine* engine = VTSoundEngine::existing();
  if (!engine || !engine->hasFreeSource()) return;
  sound->setVolume(volume);
  sound->play(true);
}

void SoundSource::stopLoopedSound() {
  if (sound) sound->stop();
}
