/*
 * Maps a place on the line to its region, and a segment index and seed to a ground variant. Point
 * and segment lookups share one clamped index, so places before the start or past the end take the
 * first or last region. The fog tint follows the point lookup. The line seed is plain shared
 * state: the functions here take a seed as an argument and do not read it themselves.
 */
#include "content/world/Regions.h"

#include <algorithm>
#include <cmath>

#include "content/templates/Shapes.h"

namespace content {
namespace {
uint32_t g_lineSeed = 0x5eed1e55u;

uint64_t Mix(uint64_t x) {
  // splitmix64's finaliser: every input bit reaches every output bit.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Floors, then clamps to the table. With a span of 1000, z = -1 gives -1 and so region 0, and z =
// 3500 gives 3 and so region 2. The span must not be zero.
int RegionIndex(float z, float span) {
  return std::clamp(int(std::floor(z / span)), 0, kRegionCount - 1);
}

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

const std::array<Region, kRegionCount>& Regions() {
  using K = TreeKind;
  // Kinds left out of a list keep weight 0.
  auto kinds = [](std::initializer_list<std::pair<K, float>> w) {
    std::array<float, size_t(K::Count)> out{};
    for (auto [k, v] : w) out[size_t(k)] = v;
    return out;
  };
  // The order is the order along the line: the lookups below return indices into this table.
  static const std::array<Region, kRegionCount> regions{{
      {.name = "meadows",
       .verge = Rgb(122, 114, 90), .lush = Rgb(98, 146, 68), .dry = Rgb(156, 166, 90), .slope = Rgb(120, 134, 76),
       .fields = 0.55f, .cropA = Rgb(214, 184, 96), .cropB = Rgb(140, 104, 70),
       .hills = 3.5f, .cuttings = 0.0f, .trees = 40, .treeNear = 28.0f,
       .treeKinds = kinds({{K::Broadleaf, 5}, {K::Bush, 3}, {K::Birch, 1.5f}, {K::Pine, 0.5f}}),
       .fences = 0.7f, .fogTint = Color(1.0f, 0.98f, 0.92f, 1.0f)},
      {.name = "forest",
       .verge = Rgb(100, 94, 78), .lush = Rgb(58, 108, 56), .dry = Rgb(90, 124, 62), .slope = Rgb(80, 98, 60),
       .fields = 0.0f, .cropA = Rgb(0, 0, 0), .cropB = Rgb(0, 0, 0),
       .hills = 9.0f, .cuttings = 0.5f, .trees = 150, .treeNear = 15.0f,
       .treeKinds = kinds({{K::Pine, 6}, {K::Broadleaf, 2}, {K::Birch, 2}, {K::Bush, 1}}),
       .fences = 0.1f, .fogTint = Color(0.84f, 0.94f, 0.92f, 1.0f)},
      {.name = "dry rock",
       .verge = Rgb(156, 126, 94), .lush = Rgb(200, 162, 108), .dry = Rgb(186, 130, 84), .slope = Rgb(166, 98, 68),
       .fields = 0.0f, .cropA = Rgb(0, 0, 0), .cropB = Rgb(0, 0, 0),
       .hills = 7.0f, .cuttings = 0.3f, .trees = 70, .treeNear = 13.0f,
       .treeKinds = kinds({{K::Boulder, 6}, {K::Dead, 2}, {K::Cactus, 2}, {K::Bush, 1.5f}}),
       .fences = 0.2f, .fogTint = Color(1.0f, 0.9f, 0.76f, 1.0f)},
  }};
  return regions;
}

RegionBlend RegionAt(float z, float span, float blendLength) {
  const int k = int(std::lround(z / span));  // the nearest save zone
  const float d = z - float(k) * span;
  // Only save zones 1 and 2 have a region on both sides. With span 1000 and blend length 200, z =
  // 950 gives k = 1, d = -50 and t = 0.156 after smoothing.
  if (k >= 1 && k < kRegionCount && std::abs(d) < blendLength * 0.5f)
    return {k - 1, k, SmoothStep(-blendLength * 0.5f, blendLength * 0.5f, d)};
  const int r = RegionIndex(z, span);
  return {r, r, 0.0f};
}

RegionBlend SegmentRegions(float centreZ, float length, float span) {
  const int from = RegionIndex(centreZ - length * 0.5f, span);
  // The far edge belongs to the next segment.
  const int to = std::min(RegionIndex(centreZ + length * 0.5f - 1e-3f * length, span), from + 1);
  // The result names the two ends only, so t stays 0.
  return {from, to, 0.0f};
}

uint32_t LineSeed() { return g_lineSeed; }
void SetLineSeed(uint32_t seed) { g_lineSeed = seed; }

uint32_t Hash(uint32_t seed, int64_t a, int64_t b) {
  return uint32_t(Mix(Mix(uint64_t(seed) ^ Mix(uint64_t(a))) ^ uint64_t(b)) >> 16);
}

int GroundVariant(int64_t index, uint32_t seed) {
  // A walk from segment 0 outwards by a step of 1 to N-1 variants: neighbours always
  // differ, and every variant is as likely as any other.
  constexpr uint32_t n = kGroundVariants;
  uint32_t v = Hash(seed, 0) % n;
  const int64_t dir = index < 0 ? -1 : 1;
  // Takes |index| steps, none for segment 0. From variant 7, a remainder of 4 gives (7 + 1 + 4) %
  // 10 = 2.
  for (int64_t i = dir; i != index + dir; i += dir) v = (v + 1 + Hash(seed, i, 7) % (n - 1)) % n;
  return int(v);
}

engine::Color FogTintAt(float z, float span, float blendLength) {
  const RegionBlend b = RegionAt(z, span, blendLength);
  const auto& r = Regions();
  return glm::mix(r[size_t(b.from)].fogTint, r[size_t(b.to)].fogTint, b.t);
}

}  // namespace content
