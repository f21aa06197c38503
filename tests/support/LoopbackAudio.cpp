/*
 * Opens a loopback device, installs the sound engine on it and pulls the mixed samples out on
 * request. The constructor sets device only once the engine has taken it, and render() and play()
 * build on that. The two free functions measure the interleaved stereo samples that come back.
 */
#include "support/LoopbackAudio.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

#include "Audio/VTSoundEngine.h"

// Each early return leaves engine null, which is how ok() reports that loopback is unavailable.
LoopbackAudio::LoopbackAudio(bool otherAudioPlaying) : engine(nullptr), device(nullptr) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open) return;
  ALCdevice* loopback = open(nullptr);
  if (!loopback) return;
  // Pairs of name and value, ended by the zero; render() relies on this stereo 16-bit layout for
  // its buffer size.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT, ALC_FREQUENCY, RATE, 0};
  engine = VTSoundEngine::installOnDevice(loopback, attributes, otherAudioPlaying);
  if (!engine->hasDevice()) {
    VTSoundEngine::destroyInstance();
    engine = nullptr;
    return;
  }
  device = loopback;
}

LoopbackAudio::~LoopbackAudio() {
  if (engine) VTSoundEngine::destroyInstance();
}

std::vector<int16_t> LoopbackAudio::render(int frames) {
  // Two samples per frame; without a device the zeros are returned as silence.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  if (!device || frames <= 0) return out;
  ALCdevice* loopback = static_cast<ALCdevice*>(device);
  auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(loopback, "alcRenderSamplesSOFT"));
  renderSamples(loopback, out.data(), frames);
  return out;
}

// Needs ok() to be true, as the engine is used without a check.
std::vector<int16_t> LoopbackAudio::play(float seconds) {
  std::vector<int16_t> out;
  // 735 frames. A play of 0.125 s is 5512 frames: seven chunks of 735, then one of 367.
  const int perFrame = RATE / 60;
  int frames = static_cast<int>(seconds * RATE);
  while (frames > 0) {
    engine->update();
    std::vector<int16_t> chunk = render(frames < perFrame ? frames : perFrame);
    out.insert(out.end(), chunk.begin(), chunk.end());
    frames -= perFrame;
  }
  return out;
}

double rms(const std::vector<int16_t>& stereo, int channel) {
  double sum = 0.0;
  size_t count = 0;
  // Starting at the channel's index and stepping by two stays on that channel.
  for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) {
    sum += static_cast<double>(stereo[i]) * stereo[i];
    ++count;
  }
  return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

double frequency(const std::vector<int16_t>& stereo, int rate) {
  int crossings = 0;
  size_t first = 0;
  size_t last = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) {
    // The mixer dithers silence by a step or two: only a real rise counts.
    if (stereo[i - 2] < 0 && stereo[i] >= 0 && stereo[i] - stereo[i - 2] > 32) {
      if (crossings == 0) first = i / 2;
      last = i / 2;
      ++crossings;
    }
  }
  // One crossing spans no period, and first would equal last in the division below.
  if (crossings < 2) return 0.0;
  // N crossings enclose N - 1 periods: rises at frames 100, 200 and 300 give 2 * 44100 / 200 = 441
  // Hz.
  return static_cast<double>(crossings - 1) * rate / static_cast<double>(last - first);
}
