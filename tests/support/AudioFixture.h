/*
 * Prepares sound tests in a fixed order: the bundle path and its tone file, then full global
 * volume, then the loopback device and its engine. Tests can add effects of their own with
 * writeTone before loading them.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Audio/Sound.h"
#include "Audio/VTSoundEngine.h"
#include "Shell/ResourcePaths.h"
#include "support/LoopbackAudio.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

// A sound engine on the loopback device and a scratch bundle to load sounds
// from: "audio/tone.m4a" is two seconds of a 440 Hz sine.
class AudioFixture : public testing::Test {
 protected:
  void SetUp() override {
    ResourcePaths::instance()->setBundlePath(bundle.path());
    bundle.write("Content/audio/tone.m4a", readFile(QUARVL_SOURCE_DIR "/tests/data/audio/tone440.m4a"));
    Sound::setGlobalVolume(1.0f);
    audio.reset(new LoopbackAudio());
    // A failure here ends SetUp with engine still null; the test body is then skipped, but
    // TearDown runs.
    ASSERT_TRUE(audio->ok()) << "OpenAL Soft's loopback device is not available";
    engine = audio->getEngine();
  }
  void TearDown() override {
    audio.reset();
    // The volume is static and would otherwise carry over into the next test.
    Sound::setGlobalVolume(1.0f);
  }

  // Reads in binary mode so that no byte is translated; a file that can't be opened gives an empty
  // string.
  static std::string readFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A sine effect under Content/<name>.wav.
  void writeTone(const std::string& name, double frequency, double seconds, int channels = 1,
                 int bits = 16, int rate = 22050) {
    // The header fields and the samples come from the same arguments, since a mismatch would
    // change the pitch or length heard.
    WavFile wav;
    wav.channels = channels;
    wav.bitsPerSample = bits;
    wav.sampleRate = rate;
    wav.data = sineSamples(frequency, seconds, rate, channels, bits);
    bundle.write("Content/" + name + ".wav", wav.bytes());
  }

  TempDir bundle;
  std::unique_ptr<LoopbackAudio> audio;
  VTSoundEngine* engine = nullptr;
};
