#pragma once
// The project's physics settings as authored in content/config (for example physics.json):
//   { "gravity": [0, -9.81, 0],
//     "ignoreLayerCollisions": [ { "a": "Item", "b": "Player" }, ... ] }
// Layer names are those of LayerMask::LayerToName. Applying resets the matrix first, so the
// file states every ignored pair. Wrong names or types throw ConfigError naming the key.
#include "engine/core/Config.h"

namespace engine {

class PhysicsSettings {
 public:
  static void Apply(ConfigReader& reader);
};

}  // namespace engine
