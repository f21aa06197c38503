#pragma once

#include <string>
#include <vector>

class VTSoundEngine;

// A sound effect owned by a menu, the level, a hero or a world object. It
// loads name + ".wav" through the sound engine (a file that cannot be loaded
// stops the program), remembers the sources it plays on and scales its
// volume by one global effect volume. A sound outliving its engine (at the
// end of the program) does nothing any more.
class Sound {
 public:
  explicit Sound(const std::string& name);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  void play(bool loop = false);
  void stop();
  bool isPlaying() const;
  // Whether the engine plays this sound's effect on any source, for this
  // sound or another of the same name.
  bool isEffectPlaying() const;
  void setVolume(float volume);
  float getVolume() const { return volume; }

  // The effect volume of the whole game, 1.0 at start; sounds already
  // playing keep their gain until they are played or set again.
  static float getGlobalVolume();
  static void setGlobalVolume(float volume);

  int getBufferId() const { return bufferId; }
  const std::vector<int>& getSources() const { return sources; }

 private:
  // The engine this sound was loaded into, while it is still there.
  VTSoundEngine* loadedEngine() const;

  int bufferId;
  int generation;
  std::vector<int> sources;
  float volume;
};
