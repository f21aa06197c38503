#include <AL/al.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Audio/MusicPlayer.h"
#include "Audio/Sound.h"
#include "Audio/VTSoundEngine.h"
#include "support/AudioFixture.h"
#include "support/LogCapture.h"

namespace {

class SoundEffectTest : public AudioFixture {};

TEST_F(SoundEffectTest, APlayedEffectSoundsAtItsPitchUntilItsEnd) {
  struct Case {
    const char* what;
    double frequency;
    int channels;
    int bits;
    int rate;
  };
  const std::vector<Case> cases = {
      {"16-bit mono", 440, 1, 16, 22050},
      {"8-bit stereo", 880, 2, 8, 11025},
      {"16-bit stereo", 330, 2, 16, 44100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTone("audio/beep", c.frequency, 0.5, c.channels, c.bits, c.rate);
    Sound beep("audio/beep");
    beep.play();
    EXPECT_TRUE(beep.isPlaying());
    std::vector<int16_t> sound = audio->render(LoopbackAudio::RATE / 4);
    EXPECT_GT(rms(sound, 0), 3000);
    EXPECT_GT(rms(sound, 1), 3000);
    EXPECT_NEAR(frequency(sound), c.frequency, c.frequency * 0.02);
    audio->render(LoopbackAudio::RATE / 4 + 2000);  // past its end
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_LT(rms(audio->render(2000)), 20);
  }
}

TEST_F(SoundEffectTest, AnEffectThatIsNoWavFileIsDecodedWhole) {
  int id = engine->registerSound("audio/tone.m4a");
  ASSERT_GE(id, 0);
  ASSERT_NE(engine->playSound(id, 1.0f, 0.0f, 1.0f, false), VTSoundEngine::PLAY_ERROR);
  std::vector<int16_t> sound = audio->render(LoopbackAudio::RATE / 2);
  EXPECT_GT(rms(sound), 1000);
  EXPECT_NEAR(frequency(sound), 440, 9);
  // At pitch 2 it sounds an octave up.
  engine->stopSound(id, -1);
  engine->playSound(id, 2.0f, 0.0f, 1.0f, false);
  EXPECT_NEAR(frequency(audio->render(LoopbackAudio::RATE / 4)), 880, 18);
  engine->releaseSound(id);
}

TEST_F(SoundEffectTest, FourSourcesAreSharedAndTheFifthEffectTakesTheOldest) {
  ASSERT_TRUE(engine->playMusic("audio/tone", true));
  std::vector<std::unique_ptr<Sound>> sounds;
  for (int i = 0; i < 5; ++i) {
    std::string name = "audio/loop" + std::to_string(i);
    writeTone(name, 200 + 100 * i, 0.5);
    sounds.emplace_back(new Sound(name));
    sounds.back()->play(true);
  }
  const std::vector<std::vector<int>> sources = {{0}, {1}, {2}, {3}, {0}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sounds[i]->getSources(), sources[i]) << i;
  EXPECT_FALSE(sounds[0]->isPlaying());  // its source went to the fifth
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(sounds[i]->isPlaying()) << i;
  // The music has a source of its own and plays on.
  EXPECT_TRUE(engine->isMusicPlaying());
  for (int s = 0; s < VTSoundEngine::SOURCE_COUNT; ++s) {
    EXPECT_NE(engine->sourceName(s), engine->getMusicPlayer()->sourceName());
  }

  // A free source goes first, though the turn is at a playing one.
  sounds[2]->stop();
  EXPECT_EQ(engine->sourceBufferOf(2), -1);
  sounds[0]->play(true);
  EXPECT_EQ(sounds[0]->getSources(), std::vector<int>{2});
  // Played again while it plays, a sound keeps both sources; all four being
  // busy, the oldest in turn (source 3) is taken.
  sounds[4]->play(true);
  EXPECT_EQ(sounds[4]->getSources(), (std::vector<int>{0, 3}));
  EXPECT_FALSE(sounds[3]->isPlaying());
  EXPECT_TRUE(sounds[1]->isPlaying());
  sounds[4]->stop();
  EXPECT_FALSE(sounds[4]->isPlaying());
  EXPECT_TRUE(sounds[0]->isPlaying());
}

TEST_F(SoundEffectTest, BuffersAreSharedByNameCountedAndReused) {
  writeTone("audio/a", 440, 0.2);
  writeTone("audio/b", 660, 0.2);
  int a = engine->registerSound("audio/a.wav");
  ASSERT_GE(a, 0);
  EXPECT_EQ(engine->registerSound("audio/a.wav"), a);
  EXPECT_EQ(engine->referenceCount(a), 2);
  EXPECT_TRUE(engine->releaseSound(a));
  EXPECT_EQ(engine->referenceCount(a), 1);
  int source = engine->playSound(a, 1.0f, 0.0f, 1.0f, true);
  ASSERT_GE(source, 0);
  ASSERT_LT(source, VTSoundEngine::SOURCE_COUNT);
  EXPECT_TRUE(engine->isSoundPlaying(a, -1));

  // The last release stops its sources and frees the record for the next sound.
  EXPECT_TRUE(engine->releaseSound(a));
  EXPECT_EQ(engine->referenceCount(a), 0);
  EXPECT_EQ(engine->sourceBufferOf(source), -1);
  ALint state = 0;
  alGetSourcei(engine->sourceName(source), AL_SOURCE_STATE, &state);
  EXPECT_NE(state, AL_PLAYING);
  EXPECT_EQ(engine->registerSound("audio/b.wav"), a);

  // A sound that cannot be loaded claims no record, and stays unloadable.
  LogCapture log;
  EXPECT_EQ(engine->registerSound("audio/missing.wav"), -1);
  EXPECT_EQ(engine->registerSound("audio/missing.wav"), -1);
  EXPECT_EQ(engine->registerSound("../outside.wav"), -1);
  EXPECT_TRUE(log.contains("registerSound: Could not find file!"));
  int next = engine->registerSound("audio/a.wav");
  EXPECT_EQ(next, a + 1);
  EXPECT_EQ(engine->referenceCount(next), 1);
}

TEST_F(SoundEffectTest, VolumesReachTheSourcesTheyShould) {
  writeTone("audio/hum", 440, 0.5);
  Sound hum("audio/hum");
  hum.play(true);
  audio->render(2048);  // let the gain settle
  double full = rms(audio->render(8192));
  hum.setVolume(0.5f);
  audio->render(2048);
  EXPECT_NEAR(rms(audio->render(8192)), full / 2, full * 0.05);

  // The global volume counts from the next play or volume change on.
  Sound::setGlobalVolume(0.5f);
  ALfloat gain = 0;
  alGetSourcef(engine->sourceName(hum.getSources()[0]), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.5f);
  hum.play(true);
  alGetSourcef(engine->sourceName(hum.getSources().back()), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);
  hum.setVolume(1.0f);
  for (int source : hum.getSources()) {
    alGetSourcef(engine->sourceName(source), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
  }
}

TEST_F(SoundEffectTest, ASuspendedEngineIsSilentUntilResumed) {
  writeTone("audio/hum", 440, 0.5);
  Sound hum("audio/hum");
  hum.play(true);
  engine->suspend();
  EXPECT_FALSE(hum.isPlaying());
  Sound other("audio/hum");  // loading still works
  other.play();
  EXPECT_TRUE(other.getSources().empty());
  hum.stop();  // and so does stopping
  engine->resume();
  EXPECT_FALSE(hum.isPlaying());
  other.play();
  EXPECT_TRUE(other.isPlaying());
}

TEST_F(SoundEffectTest, ASoundOutlivingItsEngineDoesNothing) {
  writeTone("audio/hum", 440, 0.5);
  std::unique_ptr<Sound> hum(new Sound("audio/hum"));
  hum->play(true);
  audio.reset();  // the engine goes first, as at the end of the program
  hum->play(true);
  hum->setVolume(0.5f);
  EXPECT_FALSE(hum->isPlaying());
  hum.reset();
  EXPECT_EQ(VTSoundEngine::existing(), nullptr);  // no new engine was made for it
}

// A scratch bundle with one short effect, "audio/beep".
void useBeepBundle(const TempDir& bundle) {
  ResourcePaths::instance()->setBundlePath(bundle.path());
  WavFile wav;
  wav.data = sineSamples(440, 0.1, 22050, 1, 16);
  bundle.write("Content/audio/beep.wav", wav.bytes());
}

TEST(SoundEngineSilent, WithoutADeviceTheGameRunsSilent) {
  TempDir bundle;
  useBeepBundle(bundle);
  LogCapture log;
  VTSoundEngine* engine = VTSoundEngine::installOnDevice(nullptr, nullptr);
  EXPECT_FALSE(engine->hasDevice());
  {
    Sound beep("audio/beep");
    beep.play(true);
    EXPECT_FALSE(beep.isPlaying());
    beep.setVolume(0.5f);
    EXPECT_TRUE(engine->playMusic("audio/intro", true));
    EXPECT_EQ(engine->getMusicName(), "audio/intro");
    EXPECT_FALSE(engine->isMusicPlaying());
    engine->suspend();
    engine->resume();
    engine->update();
  }
  EXPECT_EQ(log.lines, std::vector<std::string>{
                           "initOpenAL: no sound device could be opened; the game plays without sound"});
  VTSoundEngine::destroyInstance();
}

// The default device (OpenAL Soft's null device here) opened and its
// context made on a worker thread at launch: the engine made afterwards
// plays on them, silently; one that no engine took is given up when the
// engine is replaced or destroyed, and the next engine opens its own.
TEST(SoundEngineAhead, TheEnginePlaysOnTheDeviceOpenedAheadAndOneNotTakenIsGivenUp) {
  TempDir bundle;
  useBeepBundle(bundle);
  LogCapture log;
  VTSoundEngine::destroyInstance();
  VTSoundEngine::openDeviceAhead();
  VTSoundEngine* engine = VTSoundEngine::instance();
  EXPECT_TRUE(engine->hasDevice());
  {
    Sound beep("audio/beep");
    beep.play(true);
    EXPECT_TRUE(beep.isPlaying());
  }
  EXPECT_TRUE(log.lines.empty());
  VTSoundEngine::openDeviceAhead();  // there is an engine: nothing is opened
  EXPECT_EQ(VTSoundEngine::instance(), engine);

  VTSoundEngine::destroyInstance();
  VTSoundEngine::openDeviceAhead();
  EXPECT_EQ(VTSoundEngine::existing(), nullptr);
  EXPECT_FALSE(VTSoundEngine::installOnDevice(nullptr, nullptr)->hasDevice());
  VTSoundEngine::destroyInstance();
  VTSoundEngine::openDeviceAhead();
  VTSoundEngine::destroyInstance();
  EXPECT_EQ(VTSoundEngine::existing(), nullptr);
  EXPECT_TRUE(VTSoundEngine::instance()->hasDevice());
  VTSoundEngine::destroyInstance();
}

class SoundEngineDeathTest : public AudioFixture {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AudioFixture::SetUp();
  }
};

TEST_F(SoundEngineDeathTest, AnEffectThatCannotBeLoadedStopsTheProgramNamingIt) {
  EXPECT_DEATH(Sound("audio/missing"),
               "registerSound: cannot load audio/missing.wav.*\\n.*"
               "Assertion failed: \\(this->bufferId != -1\\), function Sound");
  WavFile wav;
  wav.bitsPerSample = 24;
  wav.data = std::string(300, '\0');
  bundle.write("Content/audio/deep.wav", wav.bytes());
  EXPECT_DEATH(Sound("audio/deep"), "must be 8 or 16 bit PCM(.|\\n)*cannot load audio/deep.wav");
}

TEST_F(SoundEngineDeathTest, BadArgumentsToTheEngineStopTheProgram) {
  writeTone("audio/beep", 440, 0.1);
  int id = engine->registerSound("audio/beep.wav");
  ASSERT_GE(id, 0);
  EXPECT_DEATH(engine->playSound(id, 0.0f, 0.0f, 1.0f, false), "\\(pitch > 0\\), function playSound");
  EXPECT_DEATH(engine->playSound(id, 1.0f, 1.5f, 1.0f, false),
               "\\(pan >= -1 && pan <= 1\\), function playSound");
  EXPECT_DEATH(engine->playSound(id, 1.0f, 0.0f, -0.1f, false), "\\(gain >= 0\\), function playSound");
  engine->releaseSound(id);
  const char* stale =
      "\\(bufferId >= 0 && bufferId < this->buffers.size\\(\\) && "
      "this->buffers\\[bufferId\\].referenceCount > 0\\), function ";
  EXPECT_DEATH(engine->playSound(id, 1.0f, 0.0f, 1.0f, false), std::string(stale) + "playSound");
  EXPECT_DEATH(engine->releaseSound(id), std::string(stale) + "releaseSound");
  EXPECT_DEATH(engine->isSoundPlaying(99, -1), std::string(stale) + "isSoundPlaying");
}

}  // namespace
