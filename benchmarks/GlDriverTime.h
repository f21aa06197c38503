#pragma once

// The main thread's CPU time spent inside the GL driver's draw calls and
// clears (the benchmark program links these calls through timed wrappers).
namespace GlDriverTime {
double seconds();
int drawCalls();
}  // namespace GlDriverTime
