#include "Audio/MusicPlayer.h"

#include <sys/stat.h>

#include "Misc/Log.h"

namespace {

// Four buffers of a quarter second each: a second of sound is queued, enough
// to ride over a slow frame.
const int BUFFER_COUNT = 4;
const int BUFFERS_PER_SECOND = 4;

// Missing music plays nothing without a word; anything else in its place
// (a FIFO, a folder) is refused by the reader, which says what it is.
bool fileIsThere(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

}  // namespace

MusicPlayer::MusicPlayer()
    : source(0), numberOfLoops(0), loopsLeft(0), playing(false), ended(false) {}

MusicPlayer* MusicPlayer::create(const std::string& path) {
  if (!fileIsThere(path)) return nullptr;
  std::unique_ptr<AudioDecoder> decoder(new AudioDecoder());
  std::string error;
  if (!decoder->open(path, error)) {
    Log::plain("playMusic: cannot play %s: %s", path.c_str(), error.c_str());
    return nullptr;
  }
  std::unique_ptr<MusicPlayer> player(new MusicPlayer());
  alGetError();
  alGenSources(1, &player->source);
  if (alGetError() != AL_NO_ERROR) {
    Log::plain("playMusic: no OpenAL source for %s", path.c_str());
    player->source = 0;
    return nullptr;
  }
  player->buffers.resize(BUFFER_COUNT);
  alGenBuffers(BUFFER_COUNT, player->buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    Log::plain("playMusic: no OpenAL buffers for %s", path.c_str());
    player->buffers.clear();
    return nullptr;
  }
  player->freeBuffers = player->buffers;
  // The music is not placed in space: it sits on the listener.
  alSourcei(player->source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(player->source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  player->samples.resize(static_cast<size_t>(decoder->sampleRate() / BUFFERS_PER_SECOND + 1) *
                         decoder->channels());
  player->decoder = std::move(decoder);
  return player.release();
}

MusicPlayer::~MusicPlayer() {
  if (source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
  }
  if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
}

void MusicPlayer::setVolume(float volume) { alSourcef(source, AL_GAIN, volume); }

bool MusicPlayer::fill(ALuint buffer) {
  if (ended) return false;
  const int channels = decoder->channels();
  const int frames = static_cast<int>(samples.size()) / channels;
  int got = 0;
  bool rewound = false;
  while (got < frames) {
    int n = decoder->read(samples.data() + static_cast<size_t>(got) * channels, frames - got);
    got += n;
    if (n > 0) {
      rewound = false;
      continue;
    }
    // The end of the file: go round again while loops are left (a file that
    // gives nothing after going round has nothing more to give).
    bool again = !rewound && loopsLeft != 0 && decoder->rewind();
    if (loopsLeft > 0) --loopsLeft;
    if (!again) {
      ended = true;
      break;
    }
    rewound = true;
  }
  if (got == 0) return false;
  alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               got * channels * static_cast<int>(sizeof(int16_t)), decoder->sampleRate());
  return true;
}

void MusicPlayer::queueFreeBuffers() {
  while (!freeBuffers.empty()) {
    ALuint buffer = freeBuffers.back();
    if (!fill(buffer)) break;
    freeBuffers.pop_back();
    alSourceQueueBuffers(source, 1, &buffer);
  }
}

void MusicPlayer::play() {
  if (playing) return;
  ALint queued = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  if (queued == 0) {
    // A fresh start, or a start after the piece has ended: from the beginning.
    if (ended || decoder->atEnd()) {
      decoder->rewind();
      ended = false;
      loopsLeft = numberOfLoops;
    }
    queueFreeBuffers();
  }
  alSourcePlay(source);
  playing = true;
}

void MusicPlayer::stop() {
  if (!playing) return;
  alSourcePause(source);
  playing = false;
}

void MusicPlayer::update() {
  if (!playing) return;
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (buffer) freeBuffers.push_back(buffer);
  }
  queueFreeBuffers();

  ALint state = AL_STOPPED;
  ALint queued = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING) {
    if (queued > 0) {
      // The stream ran dry during a long frame; carry on.
      alSourcePlay(source);
    } else {
      playing = false;
      alSourcei(source, AL_BUFFER, 0);
    }
  }
}
