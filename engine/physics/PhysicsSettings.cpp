/*
 * Reads gravity and the ignored layer pairs from a config object into locals, then hands them to
 * Physics once the whole object has been read and checked.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace engine {

void PhysicsSettings::Apply(ConfigReader& r) {
  Vector3 g = Physics::gravity();
  r.Vec3("gravity", g);
  std::vector<std::pair<int, int>> ignored;
  if (r.Has("ignoreLayerCollisions")) {
    for (ConfigReader& pair : r.Objects("ignoreLayerCollisions")) {
      std::string a, b;
      pair.String("a", a);
      pair.String("b", b);
      const int la = LayerMask::NameToLayer(a), lb = LayerMask::NameToLayer(b);
      if (la < 0) pair.Fail("a", "unknown layer '" + a + "'");
      if (lb < 0) pair.Fail("b", "unknown layer '" + b + "'");
      pair.Finish();
      ignored.emplace_back(la, lb);
    }
  }
  r.Finish();
  Physics::SetGravity(g);
  // The reset drops pairs set by an earlier Apply, so repeated calls do not pile up.
  Physics::ResetLayerCollisions();
  for (auto [a, b] : ignored) Physics::IgnoreLayerCollision(a, b);
}

}  // namespace engine
