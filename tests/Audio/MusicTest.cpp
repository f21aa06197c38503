/*
 * Plays music through the sound engine and judges it by the samples that come out, mostly their
 * loudness, and by what the engine says of its music. A test asks the engine for a piece by name,
 * lets the loopback audio play for some seconds and measures the result. The steps of a test share
 * one engine, so each builds on the music and the playing time left by the step before. A reading
 * above 1000 counts as the tone sounding, one below 20 as silence.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Audio/AudioDecoder.h"
#include "Audio/MusicPlayer.h"
#include "Audio/VTSoundEngine.h"
#include "support/AudioFixture.h"
#include "support/LogCapture.h"

namespace {

class MusicTest : public AudioFixture {
 protected:
  // The last tenth of a second of a stretch of play, as its RMS. The test
  // tone is a sine of amplitude 1/8: about 2000 here.
  double loudnessAfter(float seconds) {
    std::vector<int16_t> out = audio->play(seconds);
    // Interleaved stereo, so a tenth of a second is RATE / 10 * 2 values; the stretch must be at
    // least that long. Leaving out its beginning keeps the change made just before it out of the
    // reading.
    std::vector<int16_t> tail(out.end() - LoopbackAudio::RATE / 10 * 2, out.end());
    return rms(tail);
  }
};

TEST_F(MusicTest, PlaysPausesWhileSuspendedAndResumes) {
  ASSERT_TRUE(engine->playMusic("audio/tone", true));
  std::vector<int16_t> out = audio->play(0.5f);
  EXPECT_GT(rms(out), 1000);
  EXPECT_NEAR(frequency(out), 440, 9);
  EXPECT_TRUE(engine->isMusicPlaying());

  engine->suspend();
  EXPECT_FALSE(engine->isMusicPlaying());
  EXPECT_LT(loudnessAfter(0.3f), 20);
  engine->resume();
  EXPECT_TRUE(engine->isMusicPlaying());
  EXPECT_GT(loudnessAfter(0.3f), 1000);

  // Suspended with nothing playing, resuming starts nothing.
  engine->stopMusic();
  engine->suspend();
  engine->resume();
  EXPECT_FALSE(engine->isMusicPlaying());
  EXPECT_LT(loudnessAfter(0.2f), 20);
}

TEST_F(MusicTest, MusicAskedForBeforeTheDecoderIsLoadedStartsOnceItIs) {
  // In a process of its own, where the decoder module has not been loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process reports through its exit code, so the checks are folded into it and their
  // values printed to stderr. Waiting means that playMusic returned true and the music counts as
  // playing while there is no player yet; update then has to bring the player, within 1000 turns
  // of 5 ms, about five seconds.
  EXPECT_EXIT(
      {
        AudioDecoder::setLoadsInBackground(true);
        bool waiting = engine->playMusic("audio/tone", true) && !engine->getMusicPlayer() &&
                       engine->isMusicPlaying();
        for (int frame = 0; frame < 1000 && !engine->getMusicPlayer(); ++frame) {
          engine->update();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<int16_t> out = audio->play(0.5f);
        std::fprintf(stderr, "waiting %d, loudness %.0f\n", waiting, rms(out));
        std::exit(waiting && engine->getMusicPlayer() && rms(out) > 1000 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(MusicTest, MusicIsChosenByName) {
  bundle.write("Content/audio/other.m4a",
               readFile(QUARVL_SOURCE_DIR "/tests/data/audio/tone440.m4a"));
  ASSERT_TRUE(engine->playMusic("audio/tone", true));
  MusicPlayer* first = engine->getMusicPlayer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine->getMusicName(), "audio/tone");
  EXPECT_TRUE(engine->isMusicLooping());

  // The same name again changes nothing, even after a stop.
  EXPECT_TRUE(engine->playMusic("audio/tone", false));
  EXPECT_EQ(engine->getMusicPlayer(), first);
  // The repeated call's false is not taken over.
  EXPECT_TRUE(engine->isMusicLooping());
  engine->stopMusic();
  EXPECT_TRUE(engine->playMusic("audio/tone", true));
  EXPECT_FALSE(engine->isMusicPlaying());

  // Unless asked to start again.
  EXPECT_TRUE(engine->playMusic("audio/tone", true, true));
  EXPECT_TRUE(engine->isMusicPlaying());

  // A new name replaces the player.
  EXPECT_TRUE(engine->playMusic("audio/other", false));
  EXPECT_NE(engine->getMusicPlayer(), nullptr);
  EXPECT_EQ(engine->getMusicName(), "audio/other");
  EXPECT_FALSE(engine->isMusicLooping());
  EXPECT_TRUE(engine->isMusicPlaying());

  // Music that is not there plays nothing, and says nothing.
  LogCapture log;
  // The answer is still true and the name is kept; only the player is absent.
  EXPECT_TRUE(engine->playMusic("audio/nothing", true));
  EXPECT_EQ(engine->getMusicPlayer(), nullptr);
  EXPECT_EQ(engine->getMusicName(), "audio/nothing");
  EXPECT_FALSE(engine->isMusicPlaying());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_LT(loudnessAfter(0.2f), 20);
}

TEST_F(MusicTest, OnceEndsAtTheEndAndALoopGoesRound) {
  ASSERT_TRUE(engine->playMusic("audio/tone", false));
  EXPECT_GT(loudnessAfter(1.8f), 1000);
  EXPECT_LT(loudnessAfter(0.5f), 20);  // two seconds, then silence
  EXPECT_FALSE(engine->isMusicPlaying());

  // Without the third argument the repeated name would change nothing. The readings end at 2.3 and
  // 4.3 s, in the second and third rounds.
  ASSERT_TRUE(engine->playMusic("audio/tone", true, true));
  EXPECT_GT(loudnessAfter(2.3f), 1000);
  EXPECT_GT(loudnessAfter(2.0f), 1000);
  EXPECT_TRUE(engine->isMusicPlaying());
}

TEST_F(MusicTest, TheMusicVolumeAppliesAtOnceAndToLaterMusic) {
  ASSERT_TRUE(engine->playMusic("audio/tone", true));
  double full = loudnessAfter(0.3f);
  engine->setMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(engine->getMusicVolume(), 0.25f);
  // A gain of 0.25 scales the RMS alike: 2000 becomes 500, give or take 100.
  EXPECT_NEAR(loudnessAfter(0.3f), full / 4, full * 0.05);

  ASSERT_TRUE(engine->playMusic("audio/tone", true, true));
  ALfloat gain = 0;
  alGetSourcef(engine->getMusicPlayer()->sourceName(), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);
}

TEST_F(MusicTest, BrokenMusicIsReportedAndTheGamePlaysOn) {
  std::string good = readFile(QUARVL_SOURCE_DIR "/tests/data/audio/tone440.m4a");
  bundle.write("Content/audio/garbage.m4a", std::string(4000, '\x5a'));
  bundle.write("Content/audio/cut.m4a", good.substr(0, good.size() / 3));
  bundle.write("Content/audio/empty.m4a", "");
  std::string otherCodec = good;
  // Four letters replace four, so the sizes and offsets in the file still hold and only the codec
  // differs.
  otherCodec.replace(good.find("mp4a"), 4, "alac");
  bundle.write("Content/audio/alac.m4a", otherCodec);
  for (const char* name : {"audio/garbage", "audio/empty", "audio/alac"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_TRUE(engine->playMusic(name, true));
    EXPECT_EQ(engine->getMusicPlayer(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    std::string path = bundle.file("Content/" + std::string(name) + ".m4a");
    // Position 0 means the line begins with this text; the reason after it is left open.
    EXPECT_EQ(log.lines[0].find("playMusic: cannot play " + path + ": "), 0u) << log.lines[0];
  }
  // A file cut short plays what it has, or is refused; either way nothing breaks.
  LogCapture quiet;
  engine->playMusic("audio/cut", true);
  audio->play(1.0f);
  EXPECT_TRUE(engine->playMusic("audio/tone", true));
  EXPECT_GT(loudnessAfter(0.3f), 1000);
}

TEST(MusicRefused, NoMusicWhileOtherAudioPlays) {
  LoopbackAudio audio(true);
  ASSERT_TRUE(audio.ok());
  VTSoundEngine* engine = audio.getEngine();
  EXPECT_FALSE(engine->playMusic("audio/intro", true));
  // A refusal leaves no name, unlike a missing file, whose name is kept.
  EXPECT_EQ(engine->getMusicName(), "");
  EXPECT_FALSE(engine->isMusicAllowed());
}

}  // namespace
