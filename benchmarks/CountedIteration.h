#pragma once

// Marks one iteration's work of a benchmark for counting its instructions
// (benchmarks/draw-instructions.sh): under callgrind, started with
// --collect-atstart=no, only the work between its making and its end is
// collected, from the second marked iteration of the run on (the first warms
// the caches, and the driver compiles its shaders there), and the program
// says at its end how many iterations were collected, so that the count can
// be shared out among them. Elsewhere it only counts: a client request is a
// few instructions.
class CountedIteration {
 public:
  CountedIteration();
  ~CountedIteration();
  CountedIteration(const CountedIteration&) = delete;
  CountedIteration& operator=(const CountedIteration&) = delete;

  // Writes "counted iterations: N" to standard error under valgrind.
  static void report();

 private:
  bool collected;
};
