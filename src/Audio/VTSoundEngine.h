#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

class MusicPlayer;
struct PcmData;

// A sound device for the engine and, when it was made already (on a worker
// thread at launch), its context: null then when that failed.
struct OpenedSoundDevice {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool contextMade = false;
};

// The sound engine: effects through OpenAL (one device, one context, four
// sources shared by every effect, buffers shared by name and counted), and
// one piece of music at a time streamed on a source of its own. Without a
// sound device the game runs silent: effects still load (so broken files
// are still found) but play nowhere.
class VTSoundEngine {
 public:
  static constexpr int SOURCE_COUNT = 4;
  // What playSound answers when OpenAL reported an error.
  static constexpr int PLAY_ERROR = 0xFEEDFAC;

  // The engine, created on first use on the default device.
  static VTSoundEngine* instance();
  // Starts opening the default device and making its context on a worker
  // thread, for the engine instance() makes later (OpenAL's start then
  // overlaps the program's other work); nothing when there is an engine
  // already. Failures are logged when the engine takes the device.
  static void openDeviceAhead();
  // Replaces the engine by one on the given device, which it takes over (a
  // null device gives a silent engine). attributes go to the context.
  // otherAudioPlaying stands for another program's audio at start: no music then.
  static VTSoundEngine* installOnDevice(ALCdevice* device, const ALCint* attributes,
                                        bool otherAudioPlaying = false);
  // Deletes the engine; the next instance() makes a new one.
  static void destroyInstance();
  // The engine if there is one, without making one.
  static VTSoundEngine* existing();
  // Counts the engines made so far: an id registered with one engine means
  // nothing to the next.
  int getGeneration() const { return generation; }

  // Music by name (".m4a" under the plain content folder). The same name
  // again does nothing unless restart is set; false when music is not allowed.
  bool playMusic(const std::string& name, bool loop, bool restart = false);
  void stopMusic();
  void setMusicVolume(float volume);
  float getMusicVolume() const { return musicVolume; }
  // The last music asked for with a new name, and whether it was to loop.
  const std::string& getMusicName() const { return currentMusic; }
  bool isMusicLooping() const { return musicLooping; }
  bool isMusicPlaying() const;
  bool isMusicAllowed() const { return musicAllowed; }

  // The application leaves and regains the foreground.
  void suspend();
  void resume();
  bool isSuspended() const { return suspended; }
  // Feeds the music stream; the shell calls it once a frame.
  void update();

  int registerSound(const std::string& fileName);
  bool releaseSound(int bufferId);
  int playSound(int bufferId, float pitch, float pan, float gain, bool loop);
  void stopSound(int bufferId, int source);
  bool isSoundPlaying(int bufferId, int source);
  // Whether an effect played now would find a source that plays nothing
  // (rather than stopping the oldest); false while no context is live.
  bool hasFreeSource() const;
  void setSoundVolume(int bufferId, int source, float gain);

  bool hasDevice() const { return context != nullptr; }
  int getLastError() const { return lastError; }
  int referenceCount(int bufferId) const;
  int sourceBufferOf(int source) const { return sourceBuffer[source]; }
  ALuint sourceName(int source) const { return sources[source]; }
  MusicPlayer* getMusicPlayer() const { return musicPlayer; }

 private:
  struct BufferRecord {
    ALuint buffer = 0;
    int referenceCount = 0;  // 0: free for reuse
    std::string name;
  };

  VTSoundEngine(const OpenedSoundDevice& opened, const ALCint* attributes, bool otherAudioPlaying);
  ~VTSoundEngine();
  void initOpenAL(const OpenedSoundDevice& opened, const ALCint* attributes);
  // OpenAL calls reach the sources only while our context is current.
  bool live() const { return context != nullptr && !suspended; }
  bool sourcePlaying(int source) const;
  bool decode(const std::string& path, PcmData& data, std::string& reason);
  void forgetRecord(int bufferId, bool fresh);
  void stopSourcesOf(int bufferId, int source);

  // Makes the player of currentMusic and plays it (or keeps it for resume).
  void startMusic();

  MusicPlayer* musicPlayer;
  // Asked for while the decoder loads in the background; it starts in the
  // first update after the decoder is there.
  bool musicPending;
  std::string currentMusic;
  bool musicLooping;
  bool otherAudioPlaying;
  bool musicAllowed;
  float musicVolume;
  ALCdevice* device;
  ALCcontext* context;
  bool canPauseDevice;
  std::vector<BufferRecord> buffers;
  ALuint sources[SOURCE_COUNT];
  int sourceBuffer[SOURCE_COUNT];
  int nextSource;
  int lastError;
  bool wasPlaying;
  bool suspended;
  int generation;
};
