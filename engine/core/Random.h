#pragma once
// The game's one random source. Seed it (--seed) and a headless run repeats exactly.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform float over [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform integer over [min, max), max excluded; min when max <= min.
  static int Range(int min, int max);
  // Uniform float over [0, 1], both ends included.
  static float value() { return Range(0.0f, 1.0f); }
};

}  // namespace engine
