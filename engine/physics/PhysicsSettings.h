#pragma once
// The physics settings a world starts from, as authored in content/config (for example
// physics.json):
//   { "gravity": [0, -9.81, 0],
//     "ignoreLayerCollisions": [ { "a": "Item", "b": "Player" }, ... ] }
// Layer names are those of LayerMask::LayerToName. The file states every ignored pair:
// applying resets the matrix first. Wrong names or types throw ConfigError naming the key.
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ConfigReader;

struct PhysicsSettings {
  Vector3 gravity{0.0f, -9.81f, 0.0f};  // [m/s²]
  // Pairs of layer numbers (0..31) that never collide; every other pair does.
  std::vector<std::pair<int, int>> ignoredLayerPairs;

  // Reads the record; throws ConfigError naming the file and the key.
  static PhysicsSettings Read(ConfigReader& reader);
  // Reads the record and applies it to the current engine's world.
  static void Apply(ConfigReader& reader);
};

}  // namespace engine
