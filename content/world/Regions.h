#pragma once
// The country the line runs through. It changes at the save zones: meadows and farms from
// the start, forest and hills with cuttings after the first stop, dry rock towards the
// station after the second. Each region has its own ground colours, its own kinds of
// trees and a tint of the fog; the ground segment that holds a save zone blends from one
// region into the next along its length.
//
// Which of the region's ground variants a segment gets is chosen by the segment's place
// on the line and the run's line seed (drawn from the game's random source when the run
// is built, so `--seed` repeats it): neighbours never share a variant, and the same seed
// lays the same line.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace content {

inline constexpr int kRegionCount = 3;
inline constexpr int kGroundVariants = 10;  // per region

enum class TreeKind { Pine, Broadleaf, Birch, Bush, Dead, Boulder, Cactus, Count };

struct Region {
  const char* name;
  // Ground colours: the worn verge beside the ballast, the two grasses (or sands) mixed
  // by a slow noise, and the colour the slopes turn to as they rise.
  engine::Color verge, lush, dry, slope;
  // Field patches (farms) across the ground, 0 for none; their two crop colours.
  float fields;
  engine::Color cropA, cropB;
  float hills;        // height of the rolling country away from the line [m]
  float cuttings;     // share of the region's variants whose track runs in a cutting
  int trees;          // trees (or rocks) baked into one 500 m segment
  float treeNear;     // the nearest a tree stands to the line [m]
  std::array<float, size_t(TreeKind::Count)> treeKinds;  // relative weights
  float fences;       // share of variants with fences along the line
  engine::Color fogTint;  // multiplies the fog and the sky's horizon
};

const std::array<Region, kRegionCount>& Regions();

// Region `from` blending into region `to` by t (0: all `from`, 1: all `to`).
struct RegionBlend {
  int from = 0, to = 0;
  float t = 0.0f;
  bool operator==(const RegionBlend&) const = default;
};
// The region at world z. Region k starts at save zone k (k * `span`); over the
// `blendLength` centred on that save zone the previous region blends into it.
RegionBlend RegionAt(float z, float span, float blendLength);
// The regions at the two ends of a ground segment centred on `centreZ` and `length` long.
RegionBlend SegmentRegions(float centreZ, float length, float span);

// The run's line seed: set when a run's scene is built; every ground segment reads it.
uint32_t LineSeed();
void SetLineSeed(uint32_t seed);
// Which variant the ground segment at `index` (its centre z over its length) gets.
int GroundVariant(int64_t index, uint32_t seed);
// A well-mixed 32-bit hash of a seed and up to two integers (trackside choices, trees).
uint32_t Hash(uint32_t seed, int64_t a, int64_t b = 0);

// The fog tint at world z, blended across the boundaries like the ground.
engine::Color FogTintAt(float z, float span, float blendLength);

}  // namespace content
