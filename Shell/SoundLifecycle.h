#pragma once

// What the application's lifecycle asks of the sound: suspend it when the
// game leaves the foreground, resume it when it comes back, stop the music
// when the program ends.
class SoundLifecycle {
 public:
  virtual ~SoundLifecycle() {}
  virtual void suspend() = 0;
  virtual void resume() = 0;
  virtual void stopMusic() = 0;

  // The sound engine's own.
  static SoundLifecycle* engine();
};
