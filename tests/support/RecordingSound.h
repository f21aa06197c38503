#pragma once

#include <string>
#include <vector>

#include "Shell/SoundLifecycle.h"

// Records what the application's lifecycle asks of the sound.
class RecordingSound : public SoundLifecycle {
 public:
  void suspend() override { calls.push_back("suspend"); }
  void resume() override { calls.push_back("resume"); }
  void stopMusic() override { calls.push_back("stopMusic"); }

  std::vector<std::string> calls;
};
