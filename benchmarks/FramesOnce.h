#pragma once

#include <string>

class Game;

// Frames of a demo level, for counting instructions under callgrind:
// benchmarks/frame-instructions.sh collects inside measuredFrames only, and
// takes out what runs inside the GL wrappers (GlDriverTime). 0 when the
// level started.
int framesOnce(const std::string& level, int frames);

// Update and draw, each frame ended by glFinish as in BM_LevelFrame.
__attribute__((noinline)) void measuredFrames(Game* game, int frames);
