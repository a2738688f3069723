#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Config.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsSettings PhysicsSettings::Read(ConfigReader& r) {
  PhysicsSettings s;
  r.Vec3("gravity", s.gravity);
  if (r.Has("ignoreLayerCollisions")) {
    for (ConfigReader& pair : r.Objects("ignoreLayerCollisions")) {
      std::string a, b;
      pair.String("a", a);
      pair.String("b", b);
      const int la = LayerMask::NameToLayer(a), lb = LayerMask::NameToLayer(b);
      if (la < 0) pair.Fail("a", "unknown layer '" + a + "'");
      if (lb < 0) pair.Fail("b", "unknown layer '" + b + "'");
      pair.Finish();
      s.ignoredLayerPairs.emplace_back(la, lb);
    }
  }
  r.Finish();
  return s;
}

void PhysicsSettings::Apply(ConfigReader& r) {
  const PhysicsSettings s = Read(r);
  if (PhysicsModule* m = PhysicsModule::instance()) m->world().Apply(s);
}

}  // namespace engine
