#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
  static std::mt19937 gen(std::random_device{}());
  return gen;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  Generator().seed(seq);
}

float Random::Range(float min, float max) {
  // A 32-bit draw divided by its largest value reaches both 0 and 1 exactly.
  const double u = static_cast<double>(Generator()()) / 4294967295.0;
  float v = static_cast<float>(min + (static_cast<double>(max) - min) * u);
  const float lo = min < max ? min : max, hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw unbiased for any span.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do { r = Generator()(); } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

}  // namespace engine
