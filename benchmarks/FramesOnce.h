#pragma once

#include <string>
#include <vector>

class Game;

// Frames of a demo level (or "tutorial.first+N", the first level with N more
// walking scarabs as BM_LevelFrameScarabs has them), for counting
// instructions under callgrind:
// benchmarks/frame-instructions.sh collects inside measuredFrames only, and
// takes out what runs inside the GL wrappers (GlDriverTime). 0 when the
// level started.
int framesOnce(const std::string& level, int frames);

// Update and draw, each frame ended by glFinish as in BM_LevelFrame.
__attribute__((noinline)) void measuredFrames(Game* game, int frames);

// The same frames timed as BM_LevelFrame times them, the wall time beside
// the instructions: prints "LEVEL own_median_us X update_us X draw_own_us X
// driver_us X" (means but the median). 0 when the level started.
int framesWall(const std::string& level, int frames);

// The levels BM_LevelFrame runs, in the order of the game's flow.
const std::vector<std::string>& frameLevels();
