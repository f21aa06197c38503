#pragma once

#include <string>

// Stands in for the sound engine until it is built: it remembers the music
// it was asked for.
class VTSoundEngine {
 public:
  static VTSoundEngine* instance();

  void playMusic(const std::string& name, bool loop, bool restart = false);
  void stopMusic();
  const std::string& getMusicName() const { return musicName; }
  bool isMusicLooping() const { return musicLooping; }

 private:
  VTSoundEngine();
  std::string musicName;
  bool musicLooping;
};
