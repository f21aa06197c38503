#pragma once

// What the progress model reads of a level when it is completed or a
// treasure is found in it.
struct LevelStats {
  float time = 0.0f;  // seconds since the level started
  int lives = 0;      // lives left
  int score = 0;      // coins collected in the level
};
