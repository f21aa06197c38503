/*
 * Shares a fixed set of OpenAL sources among the sound effects and runs one music player beside
 * them. registerSound() loads a file into a reference-counted record, whose index is the id the
 * other effect calls take; sourceBuffer notes which id each source was last given. update() has to
 * run every frame to feed the music and to start music that waits for its decoder. Between
 * suspend() and resume() no context is current, and ContextScope lends it to the calls that still
 * need it. Without a context, sounds can still be registered and counted, but nothing plays.
 */
#include "Audio/VTSoundEngine.h"

#include <AL/alext.h>
#include <AL/efx.h>

#include <cctype>
#include <future>
#include <system_error>

#include "Audio/AudioDecoder.h"
#include "Audio/MusicPlayer.h"
#include "Audio/PcmData.h"
#include "Audio/WavReader.h"
#include "Misc/Assert.h"
#include "Misc/ContentWhere.h"
#include "Misc/Log.h"
#include "Shell/ResourcePaths.h"

// The buffer check compares an int id with the list's size; the id is known
// not to be negative by then.
#pragma GCC diagnostic ignored "-Wsign-compare"
#define CHECK_BUFFER_ID()                                                                \
  QUARVL_ASSERT(bufferId >= 0 && bufferId < this->buffers.size() &&                      \
                this->buffers[bufferId].referenceCount > 0)

namespace {

VTSoundEngine* engineInstance = nullptr;
// Counts up and is never reset, so each engine gets a generation of its own, by which a Sound can
// tell that its engine is gone.
int enginesMade = 0;
// The game uses no effect slots, so its voices need no auxiliary sends:
// OpenAL Soft then sizes each of its voices without them (about 1 MiB less).
const ALCint defaultAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
// The default device being opened ahead, if that was asked for.
std::future<OpenedSoundDevice> deviceAhead;

OpenedSoundDevice openDefaultDevice(bool makeContext) {
  OpenedSoundDevice opened;
  opened.device = alcOpenDevice(nullptr);
  if (makeContext && opened.device) {
    opened.context = alcCreateContext(opened.device, defaultAttributes);
    // Set even when the context could not be created, so that initOpenAL() reports the failure
    // instead of trying again.
    opened.contextMade = true;
  }
  return opened;
}

// A device opened ahead that no engine took.
void dropDeviceAhead() {
  if (!deviceAhead.valid()) return;
  OpenedSoundDevice unused = deviceAhead.get();
  if (unused.context) alcDestroyContext(unused.context);
  if (unused.device) alcCloseDevice(unused.device);
}

// Anything but one channel counts as stereo, and anything but 8 bits as 16.
ALenum formatOf(const PcmData& data) {
  if (data.channels == 1) return data.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return data.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

bool endsWithWav(const std::string& name) {
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  // tolower() is undefined for negative values, which a plain char above 127 may be; hence the
  // cast to unsigned char first.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "wav";
}

// While the engine is suspended no context is current. The few calls that
// must still reach OpenAL then (stopping, releasing, volumes, so nothing is
// left attached or leaked) make it current for their span.
class ContextScope {
 public:
  // Does nothing for a null context or one that is already current, so scopes can be nested: the
  // inner one changes nothing and only the outer one restores.
  explicit ContextScope(ALCcontext* context) : previous(alcGetCurrentContext()), changed(false) {
    if (context && previous != context) {
      alcMakeContextCurrent(context);
      changed = true;
    }
  }
  ~ContextScope() {
    if (changed) alcMakeContextCurrent(previous);
  }

 private:
  // Null while the engine is suspended, so the destructor goes back to having no current context.
  ALCcontext* previous;
  bool changed;
};

}  // namespace

VTSoundEngine* VTSoundEngine::instance() {
  if (!engineInstance) {
    // get() waits for the opening thread to finish and leaves the future invalid, so the device is
    // handed over just once.
    OpenedSoundDevice opened = deviceAhead.valid() ? deviceAhead.get() : openDefaultDevice(false);
    engineInstance = new VTSoundEngine(opened, defaultAttributes, false);
  }
  return engineInstance;
}

void VTSoundEngine::openDeviceAhead() {
  if (engineInstance || deviceAhead.valid()) return;
  try {
    deviceAhead = std::async(std::launch::async, [] { return openDefaultDevice(true); });
  } catch (const std::system_error&) {
    // No thread to be had: instance() opens the device itself.
  }
}

// The old engine goes first, and with it its device and any device opened ahead. The new engine
// owns the given device and closes it in its destructor.
VTSoundEngine* VTSoundEngine::installOnDevice(ALCdevice* device, const ALCint* attributes,
                                              bool otherAudioPlaying) {
  destroyInstance();
  OpenedSoundDevice opened;
  opened.device = device;
  engineInstance = new VTSoundEngine(opened, attributes, otherAudioPlaying);
  return engineInstance;
}

void VTSoundEngine::destroyInstance() {
  delete engineInstance;
  engineInstance = nullptr;
  dropDeviceAhead();
}

VTSoundEngine* VTSoundEngine::existing() { return engineInstance; }

VTSoundEngine::VTSoundEngine(const OpenedSoundDevice& opened, const ALCint* attributes,
                             bool otherAudio)
    : musicPlayer(nullptr),
      musicPending(false),
      musicLooping(false),
      otherAudioPlaying(otherAudio),
      musicAllowed(!otherAudio),
      musicVolume(1.0f),
      device(nullptr),
      context(nullptr),
      canPauseDevice(false),
      nextSource(0),
      lastError(0),
      wasPlaying(false),
      suspended(false),
      generation(++enginesMade) {
  initOpenAL(opened, attributes);
}

// Whatever fails here, the engine stays usable: context is then null, and the other methods take
// that as the sign to stay silent. The source arrays are filled before the first return so that
// they are defined in that case too.
void VTSoundEngine::initOpenAL(const OpenedSoundDevice& opened, const ALCint* attributes) {
  for (int i = 0; i < SOURCE_COUNT; ++i) {
    sources[i] = 0;
    sourceBuffer[i] = -1;
  }
  nextSource = 0;
  device = opened.device;
  if (!device) {
    Log::plain("initOpenAL: no sound device could be opened; the game plays without sound");
    return;
  }
  context = opened.contextMade ? opened.context : alcCreateContext(device, attributes);
  if (!context) {
    Log::plain("initOpenAL: no OpenAL context on the sound device; the game plays without sound");
    return;
  }
  alcMakeContextCurrent(context);
  // Without a distance model, the position playSound() sets for panning does not lower the
  // loudness.
  alDistanceModel(AL_NONE);
  // OpenAL keeps an error until it is asked for. Reading it here means that the next check speaks
  // for alGenSources() alone.
  alGetError();
  alGenSources(SOURCE_COUNT, sources);
  ALenum error = alGetError();
  if (error != AL_NO_ERROR) {
    lastError = error;
    Log::plain("initOpenAL: Error generating sources! %x", static_cast<unsigned>(error));
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    context = nullptr;
    return;
  }
  // Pausing the whole device keeps every effect quiet while the game is away.
  canPauseDevice = alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE;
  alcGetError(device);
}

VTSoundEngine::~VTSoundEngine() {
  if (context) {
    // The engine may be suspended at this point, and the player's destructor makes OpenAL calls
    // too, so the context comes first. Sources are deleted before buffers because OpenAL refuses
    // to delete a buffer that is still attached to a source.
    alcMakeContextCurrent(context);
    delete musicPlayer;
    for (int i = 0; i < SOURCE_COUNT; ++i) alSourceStop(sources[i]);
    alDeleteSources(SOURCE_COUNT, sources);
    for (BufferRecord& record : buffers) {
      if (record.buffer) alDeleteBuffers(1, &record.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
}

// ---- music ----

bool VTSoundEngine::playMusic(const std::string& name, bool loop, bool restart) {
  if (!musicAllowed) return false;
  // Asking again for the current piece leaves it as it is, its loop setting included, unless
  // restart is set. True means the request was accepted, not that sound is heard.
  if (name == currentMusic && !restart) return true;
  currentMusic = name;
  musicLooping = loop;
  if (!context) return true;  // silent: nothing to play on

  if (AudioDecoder::loadsInBackground() && !AudioDecoder::isLoaded()) {
    // The program's first frames do not wait for the decoder: the music
    // starts in the frame the decoder is there, a few frames on.
    ContextScope scope(context);
    // The old piece ends now rather than playing on until the decoder is ready.
    delete musicPlayer;
    musicPlayer = nullptr;
    musicPending = true;
    return true;
  }
  startMusic();
  return true;
}

// Reached directly from playMusic(), or from update() once the decoder has loaded. It takes the
// piece from currentMusic and musicLooping, so both must be set before. The old player is deleted
// first, which gives back its source and buffers before new ones are asked for.
void VTSoundEngine::startMusic() {
  musicPending = false;
  ContextScope scope(context);
  delete musicPlayer;
  musicPlayer = MusicPlayer::create(ResourcePaths::instance()->resolve(currentMusic + ".m4a", true));
  if (!musicPlayer) return;  // no such music: the game plays on without it
  musicPlayer->setNumberOfLoops(musicLooping ? -1 : 0);
  musicPlayer->setVolume(musicVolume);
  if (suspended) {
    wasPlaying = true;  // it starts when the game comes back
  } else {
    musicPlayer->play();
  }
}

void VTSoundEngine::stopMusic() {
  // Music that has not started yet stays unstarted (the program is ending).
  musicPending = false;
  if (!musicPlayer) return;
  ContextScope scope(context);
  musicPlayer->stop();
}

void VTSoundEngine::setMusicVolume(float volume) {
  // Remembered even without a player, as startMusic() gives it to the next one.
  musicVolume = volume;
  if (!musicPlayer) return;
  ContextScope scope(context);
  musicPlayer->setVolume(volume);
}

bool VTSoundEngine::isMusicPlaying() const {
  // Music waiting for its decoder counts as playing, so a caller does not see a gap and start
  // something else.
  if (musicPending) return !suspended;
  return musicPlayer && musicPlayer->isPlaying();
}

void VTSoundEngine::suspend() {
  if (suspended) return;
  // Must be noted before stop(), which clears the player's playing flag. Pending music is left out
  // because update() starts it after the return.
  wasPlaying = !musicPending && musicPlayer && musicPlayer->isPlaying();
  if (musicPlayer) musicPlayer->stop();
  if (context && canPauseDevice) {
    // The pause call belongs to an OpenAL Soft extension, so it is looked up at run time.
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    if (pause) pause(device);
    alcGetError(device);
  }
  alcMakeContextCurrent(nullptr);
  suspended = true;
}

void VTSoundEngine::resume() {
  if (!suspended) return;
  // The context first: the music plays through it.
  if (context) {
    alcMakeContextCurrent(context);
    if (canPauseDevice) {
      auto resumeDevice =
          reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
      if (resumeDevice) resumeDevice(device);
      alcGetError(device);
    }
  }
  suspended = false;
  // Only music that was playing when the game went away, or was started meanwhile, goes on; music
  // stopped earlier stays stopped.
  if (wasPlaying && musicPlayer) musicPlayer->play();
  wasPlaying = false;
}

void VTSoundEngine::update() {
  if (musicPending && live()) {
    // Asked each frame while music is pending; startMusic() clears the flag, which ends the
    // asking.
    AudioDecoder::preload();
    if (AudioDecoder::isLoaded()) startMusic();
  }
  if (live() && musicPlayer) musicPlayer->update();
}

// ---- effects ----

int VTSoundEngine::referenceCount(int bufferId) const {
  // Accepts any id and answers 0 for an unknown one, unlike the calls that assert a registered id.
  if (bufferId < 0 || bufferId >= static_cast<int>(buffers.size())) return 0;
  return buffers[bufferId].referenceCount;
}

bool VTSoundEngine::decode(const std::string& path, PcmData& data, std::string& reason) {
  if (endsWithWav(path)) return WavReader::read(path, data, reason);
  AudioDecoder decoder;
  if (!decoder.open(path, reason)) {
    Log::plain("MyGetOpenALAudioData: ExtAudioFileOpenURL FAILED, Error = %ld", -1L);
    return false;
  }
  std::vector<int16_t> samples = decoder.readAll();
  data.channels = decoder.channels();
  data.bitsPerSample = 16;
  data.sampleRate = decoder.sampleRate();
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(samples.data());
  // The sample count becomes a byte count: 1000 samples of 16 bits fill 2000 bytes, both channels
  // included.
  data.bytes.assign(bytes, bytes + samples.size() * sizeof(int16_t));
  return true;
}

// The record itself stays in the list, since removing it would shift the ids of the sounds behind
// it. With a count of 0 it is free for registerSound() to use again.
void VTSoundEngine::forgetRecord(int bufferId, bool fresh) {
  BufferRecord& record = buffers[bufferId];
  if (record.buffer) {
    ContextScope scope(context);
    alDeleteBuffers(1, &record.buffer);
    record.buffer = 0;
  }
  // A failed registration claims nothing: the next one tries the file afresh.
  if (fresh) {
    record.referenceCount = 0;
    record.name.clear();
  }
}

int VTSoundEngine::registerSound(const std::string& name) {
  // A name already loaded only gains a reference, so all sounds of that name share one buffer and
  // one id, and each needs its own releaseSound().
  for (size_t i = 0; i < buffers.size(); ++i) {
    if (buffers[i].referenceCount > 0 && buffers[i].name == name) {
      ++buffers[i].referenceCount;
      return static_cast<int>(i);
    }
  }
  int id = -1;
  // Takes the first released record before growing the list: with ids 0, 1 and 2 and id 1
  // released, the next new sound becomes 1.
  for (size_t i = 0; i < buffers.size() && id < 0; ++i) {
    if (buffers[i].referenceCount == 0) id = static_cast<int>(i);
  }
  if (id < 0) {
    buffers.push_back(BufferRecord());
    id = static_cast<int>(buffers.size()) - 1;
  }
  // The record is claimed before loading, so every failure below has to go through forgetRecord()
  // to free it again.
  buffers[id].referenceCount = 1;
  buffers[id].name = name;

  ContextScope scope(context);
  if (context) {
    alGetError();
    alGenBuffers(1, &buffers[id].buffer);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
      lastError = error;
      buffers[id].buffer = 0;
      Log::plain("registerSound: Error Generating Buffers: %x", static_cast<unsigned>(error));
      forgetRecord(id, true);
      return -1;
    }
  }
  // The file is found and decoded even without a context, so a missing or broken sound fails in a
  // silent game as well.
  std::string path = ResourcePaths::instance()->resolve(name, true);
  if (path.empty()) {
    Log::plain("registerSound: Could not find file!");
    Log::plain("registerSound: no sound file \"%s\"%s", name.c_str(), ContentWhere::suffix().c_str());
    forgetRecord(id, true);
    return -1;
  }
  PcmData data;
  std::string reason;
  if (!decode(path, data, reason)) {
    Log::plain("registerSound: error loading sound: %x", static_cast<unsigned>(lastError));
    Log::plain("registerSound: cannot load %s (%s): %s%s", name.c_str(), path.c_str(), reason.c_str(),
               ContentWhere::suffix().c_str());
    forgetRecord(id, true);
    return -1;
  }
  if (context) {
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
      lastError = error;
      Log::plain("registerSound: error loading sound: %x", static_cast<unsigned>(error));
      forgetRecord(id, true);
      return -1;
    }
    alBufferData(buffers[id].buffer, formatOf(data), data.bytes.data(),
                 static_cast<ALsizei>(data.bytes.size()), data.sampleRate);
    error = alGetError();
    if (error != AL_NO_ERROR) {
      lastError = error;
      Log::plain("registerSound: error attaching audio to buffer: %x", static_cast<unsigned>(error));
      Log::plain("registerSound: cannot load %s (%s)", name.c_str(), path.c_str());
      forgetRecord(id, true);
      return -1;
    }
  }
  return id;
}

// A source of -1 means every source that holds this id. A given source is touched only if it still
// holds the id: if sound 3 played on source 2 and sound 5 has taken that source since, stopping
// sound 3 there leaves sound 5 alone.
void VTSoundEngine::stopSourcesOf(int bufferId, int source) {
  ContextScope scope(context);
  for (int s = 0; s < SOURCE_COUNT; ++s) {
    if ((source != -1 && s != source) || sourceBuffer[s] != bufferId) continue;
    if (!context) {
      sourceBuffer[s] = -1;
      continue;
    }
    alGetError();
    alSourceStop(sources[s]);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
      lastError = error;
      Log::plain("stopSound: error stopping source: %x", static_cast<unsigned>(error));
    }
    // Stopping alone keeps the buffer attached, and releaseSound() could not delete it then. If
    // detaching fails, sourceBuffer keeps the id, because the source still holds the buffer.
    alSourcei(sources[s], AL_BUFFER, 0);
    error = alGetError();
    if (error != AL_NO_ERROR) {
      lastError = error;
      Log::plain("stopSound: error detaching buffer: %x", static_cast<unsigned>(error));
      continue;
    }
    sourceBuffer[s] = -1;
  }
}

bool VTSoundEngine::releaseSound(int bufferId) {
  CHECK_BUFFER_ID();
  BufferRecord& record = buffers[bufferId];
  // Only the last reference stops the sources and deletes the buffer; earlier ones just lower the
  // count.
  if (record.referenceCount == 1) {
    stopSourcesOf(bufferId, -1);
    if (record.buffer) {
      ContextScope scope(context);
      alGetError();
      alDeleteBuffers(1, &record.buffer);
      ALenum error = alGetError();
      if (error != AL_NO_ERROR) {
        lastError = error;
        Log::plain("releaseSound: error deleting buffer: %x", static_cast<unsigned>(error));
        // Returns with the count still at 1, so the record keeps its buffer and is not reused.
        return false;
      }
      record.buffer = 0;
    }
    record.name.clear();
  }
  --record.referenceCount;
  return true;
}

void VTSoundEngine::stopSound(int bufferId, int source) {
  CHECK_BUFFER_ID();
  stopSourcesOf(bufferId, source);
}

bool VTSoundEngine::sourcePlaying(int source) const {
  // Starts as stopped, so a query that fails reads as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(sources[source], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool VTSoundEngine::hasFreeSource() const {
  if (!live()) return false;
  for (int s = 0; s < SOURCE_COUNT; ++s) {
    if (!sourcePlaying(s)) return true;
  }
  return false;
}

// Returns the index of the source used, which stopSound() and setSoundVolume() take to reach this
// one playback, or PLAY_ERROR.
int VTSoundEngine::playSound(int bufferId, float pitch, float pan, float gain, bool loop) {
  CHECK_BUFFER_ID();
  QUARVL_ASSERT(pitch > 0);
  QUARVL_ASSERT(pan >= -1 && pan <= 1);
  QUARVL_ASSERT(gain >= 0);
  if (!live()) {
    // No context to play in, as OpenAL itself would answer.
    lastError = AL_INVALID_OPERATION;
    return PLAY_ERROR;
  }

  // The first source that is free, in turn; when all four play, the oldest.
  int chosen = -1;
  // The search goes on from where the last one ended: if nextSource is 1, source 1 plays and
  // source 2 is free, it picks 2 and leaves nextSource at 3.
  for (int tries = 0; tries < SOURCE_COUNT && chosen < 0; ++tries) {
    int s = nextSource;
    nextSource = (nextSource + 1) % SOURCE_COUNT;
    if (!sourcePlaying(s)) chosen = s;
  }
  if (chosen < 0) {
    // After a full round nextSource is back where it began, just past the source chosen last. That
    // source is cut off, as OpenAL does not let a playing source change its buffer.
    chosen = nextSource;
    nextSource = (nextSource + 1) % SOURCE_COUNT;
    alSourceStop(sources[chosen]);
  }

  ALuint source = sources[chosen];
  alGetError();
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[bufferId].buffer));
  alSourcef(source, AL_PITCH, pitch);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, gain);
  // The pan is the x position, from -1 at the left to 1 at the right. OpenAL places only mono
  // buffers, so it has no effect on stereo ones.
  alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
  alSourcePlay(source);
  ALenum error = alGetError();
  if (error != AL_NO_ERROR) {
    lastError = error;
    return PLAY_ERROR;
  }
  // Overwrites the former holder's id, so from here on calls for that sound pass this source by.
  sourceBuffer[chosen] = bufferId;
  return chosen;
}

bool VTSoundEngine::isSoundPlaying(int bufferId, int source) {
  CHECK_BUFFER_ID();
  if (!live()) return false;
  for (int s = 0; s < SOURCE_COUNT; ++s) {
    if ((source != -1 && s != source) || sourceBuffer[s] != bufferId) continue;
    // The id alone is not enough, because a source that has played to its end keeps its entry
    // until it is stopped or reused.
    if (sourcePlaying(s)) return true;
  }
  return false;
}

void VTSoundEngine::setSoundVolume(int bufferId, int source, float gain) {
  CHECK_BUFFER_ID();
  if (!context) return;
  // Works while suspended too, so a volume set then is in place when the device resumes.
  ContextScope scope(context);
  for (int s = 0; s < SOURCE_COUNT; ++s) {
    if ((source != -1 && s != source) || sourceBuffer[s] != bufferId) continue;
    alSourcef(sources[s], AL_GAIN, gain);
  }
}
