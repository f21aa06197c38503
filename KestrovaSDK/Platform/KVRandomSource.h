#pragma once

#include <cstdint>
#include <random>

namespace kv {

// The source of every random choice (device id, pop-up pick, fades).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint32_t nextU32() = 0;
  // A number in [0, 1).
  double nextUnit() { return nextU32() / 4294967296.0; }
  // A number in [0, bound), 0 when bound is 0.
  uint32_t below(uint32_t bound) {
    return bound == 0 ? 0 : static_cast<uint32_t>(nextUnit() * bound);
  }
};

// Seeded from the system's entropy.
class SystemRandom : public RandomSource {
 public:
  SystemRandom() : engine(std::random_device{}()) {}
  uint32_t nextU32() override { return static_cast<uint32_t>(engine()); }

 private:
  std::mt19937 engine;
};

// The same numbers for the same seed (tests).
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed = 1) : engine(seed) {}
  uint32_t nextU32() override { return static_cast<uint32_t>(engine()); }

 private:
  std::mt19937 engine;
};

}  // namespace kv
