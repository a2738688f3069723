/*
 * Reads the light's direction from its transform and keeps the light in the live list while
 * enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/LiveList.h"

#include "engine/core/Transform.h"

namespace engine {
Vector3 Light::direction() const { return transform()->forward(); }
void Light::OnEnable() { LiveList<Light>::Add(this, _liveIndex); }
void Light::OnDisable() { LiveList<Light>::Remove(this, _liveIndex); }

}  // namespace engine
