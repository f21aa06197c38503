// The floor of the game's window and its sound stack, so that the game's own
// memory can be told from its libraries': MinimalWindow, OpenAL Soft's
// default device with a context made as the game makes it (no auxiliary
// sends), and one source. With --music FILE the source streams the file's
// AAC music, looping, through the game's own music player (its MP4 reader
// and FFmpeg's AAC decoder, in the module quarvl_ffmpeg.so; fed once a frame
// as the game feeds it). Without it the source loops one second of a tone
// made here, so that no decoder is loaded: OpenAL Soft's share alone.
//   quarvl_minimal_sound [--frames N] [--music FILE]
// benchmarks/launch-memory.py measures it beside the game and the minimal
// window (quarvl_minimal_gl).
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Audio/MusicPlayer.h"
#include "MinimalWindow.h"

namespace {

std::string musicFile(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--music") == 0) return argv[i + 1];
  }
  return std::string();
}

// One second of a quiet 440 Hz tone, mono, looping on its own source.
class ToneSource {
 public:
  ToneSource() {
    const int rate = 44100;
    std::vector<int16_t> samples(rate);
    for (int i = 0; i < rate; ++i) {
      samples[static_cast<size_t>(i)] = static_cast<int16_t>(2000.0 * std::sin(i * 2.0 * M_PI * 440.0 / rate));
    }
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2), rate);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcePlay(source);
  }
  ~ToneSource() {
    alSourceStop(source);
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
  }
  ToneSource(const ToneSource&) = delete;
  ToneSource& operator=(const ToneSource&) = delete;

 private:
  ALuint buffer = 0;
  ALuint source = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string music = musicFile(argc, argv);
  MinimalWindow window;
  if (!window.open()) return 1;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    std::fprintf(stderr, "no sound device\n");
    return 1;
  }
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    std::fprintf(stderr, "no sound context\n");
    return 1;
  }
  int status = 0;
  {
    std::unique_ptr<MusicPlayer> player;
    std::unique_ptr<ToneSource> tone;
    if (music.empty()) {
      tone.reset(new ToneSource());
    } else {
      player.reset(MusicPlayer::create(music));
      if (!player) {
        std::fprintf(stderr, "cannot play %s\n", music.c_str());
        status = 1;
      } else {
        player->setNumberOfLoops(-1);
        player->play();
      }
    }
    if (status == 0) {
      window.run(MinimalWindow::frameLimit(argc, argv), [&player]() {
        if (player) player->update();
      });
    }
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
  return status;
}
