#pragma once

#include <string>

class LargeLevel;

// One load of a generated level (after one warm-up load of the game's), for
// counting instructions under callgrind: benchmarks/load-instructions.sh
// collects inside the two measured functions only. 0 when it loaded.
int loadOnce(const std::string& which, int width, int height, int objects);

// The game's loader, with the tile picture decoded and uploaded or without.
__attribute__((noinline)) bool measuredGameLoad(const LargeLevel& level, bool pictures);
__attribute__((noinline)) unsigned long long measuredBaselineLoad(const std::string& path);
