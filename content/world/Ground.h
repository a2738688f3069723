#pragma once
// The land either side of the line, one 500 m segment at a time, and the trackside that
// goes with it: telegraph poles every 50 m, distance posts every 100 m (a taller one at
// each kilometre), now and then a signal or a level crossing. Everything static in a
// segment is merged into two meshes (the ground with its trees and fences, and the
// trackside), so a segment costs two draw calls however much stands on it. The meshes are
// built the first time a kind is met and shared by every segment of that kind, so memory
// stays bounded however long the run.
#include <cstdint>
#include <memory>
#include <vector>

#include "content/world/Regions.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace content {

inline constexpr float kGroundLength = 500.0f;  // one ground segment along z
inline constexpr float kPoleSpacing = 50.0f;    // telegraph poles
inline constexpr float kPostSpacing = 100.0f;   // distance posts

// The valley the line runs along, the same for every variant: flat within 9 m of the
// track, rising slowly beyond. Every variant meets this at both ends of its segment, so
// any segment joins any other without a seam.
float ValleyProfile(float x);

// What a ground segment is made of, chosen by its place on the line and the line seed.
struct GroundKind {
  RegionBlend regions;  // from and to; they differ on the segment holding a save zone
  int variant = 0;      // 0 .. kGroundVariants - 1
  bool stop = false;    // holds a save zone: no fences, and its yard beside the platform clear of trees
  // An event building's place on this segment, kept clear (segment-local; radius 0: none).
  float lotX = 0.0f, lotZ = 0.0f, lotRadius = 0.0f;
  bool operator==(const GroundKind&) const = default;
};
struct TracksideKind {
  bool signal = false;
  bool crossing = false;  // a level crossing at the segment's rear edge
  bool kmPost = false;    // the segment's middle is a whole kilometre
  uint8_t skipPosts = 0;  // distance posts left out (bit i: the post at -200 + 100 i)
  bool operator==(const TracksideKind&) const = default;
};

// The choices for the segment centred on `centreZ`. `span` is the distance between save
// zones, `endZ` where the station stands (no trackside inside it, no crossing or signal
// near it or at a save zone).
GroundKind GroundKindAt(float centreZ, float span, uint32_t seed);
// The line's fences run this far either side (behind the strip the buildings may stand in,
// content/world/Clearance.h), on the sides FenceSides gives (bit 0 left, bit 1 right).
float FenceX();
int FenceSides(const GroundKind& kind);
TracksideKind TracksideKindAt(float centreZ, float span, float endZ, uint32_t seed);

struct GroundShape {
  engine::MeshPtr mesh;                                   // ground, trees, fences
  std::shared_ptr<engine::CollisionMesh> collision;       // the ground only, within the bounds
};
const GroundShape& GroundShapeOf(const GroundKind& kind);
// Builds now, on worker threads, the shapes of every kind the segments centred from
// `fromZ` to `toZ` (every `step`) will meet: a kind built the first time its segment
// streams in costs that frame several milliseconds. Returns their collision meshes, for
// the physics world to prepare too.
std::vector<std::shared_ptr<const engine::CollisionMesh>> PrepareGroundShapes(float fromZ, float toZ, float step,
                                                                              float span, uint32_t seed);
engine::MeshPtr TracksideMesh(const TracksideKind& kind);

// The ground's height (local to its segment, z from -250 to 250) of one kind.
float GroundHeight(const GroundKind& kind, float x, float z);

}  // namespace content
