#pragma once

#include <AL/al.h>

#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioDecoder.h"

// One piece of music streamed from its file through an OpenAL source of its
// own (never one of the effect sources). It plays like the phone's music
// player: a number of loops (-1 endless, 0 once), a volume, play, and a stop
// that keeps the position, so the next play continues there. The stream is
// fed by update(), once a frame, from the thread that owns the OpenAL
// context.
class MusicPlayer {
 public:
  // A player for the file, or null when it cannot be played: a missing file
  // gives null silently, a file that cannot be decoded logs why.
  static MusicPlayer* create(const std::string& path);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  void setNumberOfLoops(int loops) { numberOfLoops = loops; loopsLeft = loops; }
  void setVolume(float volume);
  // Starts, or continues where stop left it; a piece that has ended starts again.
  void play();
  void stop();
  bool isPlaying() const { return playing; }
  // Refills the stream. Call once a frame while the context is current.
  void update();

  ALuint sourceName() const { return source; }

 private:
  MusicPlayer();
  // Decodes the next stretch into the buffer; false when nothing is left.
  bool fill(ALuint buffer);
  void queueFreeBuffers();

  std::unique_ptr<AudioDecoder> decoder;
  ALuint source;
  std::vector<ALuint> buffers;
  std::vector<ALuint> freeBuffers;
  std::vector<int16_t> samples;
  int numberOfLoops;
  int loopsLeft;
  bool playing;
  bool ended;  // the last sample has been queued
};
