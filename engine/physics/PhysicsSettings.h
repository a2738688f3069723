#pragma once
// The physics settings a world starts from, as a config record (for example physics.json):
//   { "gravity": [0, -9.81, 0],
//     "ignoreLayerCollisions": [ { "a": "Item", "b": "Player" }, ... ] }
// Layer names are those of LayerMask::LayerToName. The record states every ignored pair:
// applying resets the matrix first. Read it with engine::ReadRecord (FieldTable.h).
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

template <class R>
struct FieldTable;

struct PhysicsSettings {
  Vector3 gravity{0.0f, -9.81f, 0.0f};  // [m/s²]
  // Pairs of layer numbers (0..31) that never collide; every other pair does.
  std::vector<std::pair<int, int>> ignoredLayerPairs;

  static const FieldTable<PhysicsSettings>& Fields();
  // Applies the settings to the current engine's world (if it has physics).
  static void Apply(const PhysicsSettings& settings);
};

}  // namespace engine
