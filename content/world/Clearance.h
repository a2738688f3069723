#pragma once
// The line's own scenery keeps out of the buildings the world generator places.
//
// The ground's baked trees and fences are shared by every segment of a kind, so they keep
// out of wherever a building may stand: the strip either side of the line where line
// buildings are placed (their spawn band widened by the reach of the largest), and the
// authored places of the event buildings. The band's trees stand just beyond it instead (a
// forest edge), the fences run behind it (farm fences with the houses between them and the
// line). The props (trees, rocks, fences, crates placed one by one) are objects of their
// own: `SceneryClearance` switches off any that stands in a building placed beside it, or on
// a baked fence line. Call SetLineClearance before the ground shapes are made.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"

namespace game {
class WorldGenerator;
struct WorldGeneratorConfig;
}  // namespace game

namespace content {
struct LineContentConfig;

// [m] the farthest any line building reaches across the ground from its origin (the barn,
// 12 m deep, turned to face the line, with its doors' apron and the turn's play), and the
// radius about an event building's place that stays clear (the fort is 30 m square).
inline constexpr float kBuildingReach = 8.0f;
inline constexpr float kEventLotRadius = 23.0f;

struct LineClearance {
  float bandNear = 0.0f, bandFar = 0.0f;  // |x| in [near, far) may hold a building; none when equal
  struct Lot {
    float x = 0.0f, z = 0.0f, radius = 0.0f;  // world
  };
  std::vector<Lot> lots;
  bool InBand(float x) const;
};
LineClearance ClearanceFor(const game::WorldGeneratorConfig& world, const LineContentConfig& line);
void SetLineClearance(LineClearance c);
const LineClearance& CurrentLineClearance();

// Switches off props that stand inside a placed building's footprint (the box of its own
// mesh across the ground, turned with it) or on a baked fence. Looks again only when the
// generator's lists change; each prop and building is looked at once.
// Hooks: LateUpdate. Dump: "clearance" {"footprints", "cleared"}.
class SceneryClearance : public engine::Behaviour {
 public:
  engine::Ref<game::WorldGenerator> world;
  int cleared = 0;  // props switched off so far

  struct Footprint {
    engine::Matrix4 toLocal{1.0f};
    engine::Vector3 min{0.0f}, max{0.0f};  // the building's own box (local)
    float zMin = 0.0f, zMax = 0.0f;        // its world reach along the line
  };
  const std::vector<Footprint>& footprints() const { return _footprints; }
  // Whether a prop at `at` (world) reaching `radius` across the ground stands in `f`.
  static bool Inside(const Footprint& f, const engine::Vector3& at, float radius);
  static Footprint FootprintOf(engine::GameObject& building);

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Look();
  std::vector<Footprint> _footprints;
  std::vector<uint64_t> _seen;  // instance ids of the buildings and containers looked at (sorted)
  size_t _sizes[4] = {0, 0, 0, 0};
  bool Seen(uint64_t id);
};

}  // namespace content
