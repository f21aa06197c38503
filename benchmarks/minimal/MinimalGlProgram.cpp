// The floor of the game's window alone: MinimalWindow and nothing else.
// benchmarks/launch-memory.py measures it beside the game: exec to the first
// frame shown, and the peak resident memory.
//   quarvl_minimal_gl [--frames N]     (default 600; 0 runs until closed)
#include "MinimalWindow.h"

int main(int argc, char** argv) {
  MinimalWindow window;
  if (!window.open()) return 1;
  window.run(MinimalWindow::frameLimit(argc, argv), nullptr);
  return 0;
}
