#pragma once

#include <cstdint>
#include <vector>

class VTSoundEngine;

// The sound engine on OpenAL Soft's loopback device: nothing reaches a sound
// card, and the test renders the mixed output itself, as fast as it likes.
// The output is stereo, signed 16 bits, 44100 frames a second. The engine
// is the process's sound engine while this lives.
class LoopbackAudio {
 public:
  static const int RATE = 44100;

  // otherAudioPlaying: start as if another program's audio were playing.
  explicit LoopbackAudio(bool otherAudioPlaying = false);
  ~LoopbackAudio();

  bool ok() const { return engine != nullptr; }
  VTSoundEngine* getEngine() const { return engine; }
  // The next frames of the mix, interleaved left and right.
  std::vector<int16_t> render(int frames);
  // seconds of the mix in frames of 1/60 s, feeding the music stream
  // between them as the game's frame loop does.
  std::vector<int16_t> play(float seconds);

 private:
  VTSoundEngine* engine;
  void* device;
};

// Root mean square of the samples of one channel (0 left, 1 right), in
// sample units.
double rms(const std::vector<int16_t>& stereo, int channel = 0);
// The frequency of the left channel, from its rising zero crossings (those
// of the mixer's dither on silence left out).
double frequency(const std::vector<int16_t>& stereo, int rate = LoopbackAudio::RATE);
