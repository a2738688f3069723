#pragma once
// A light at its object's transform. Directional: shines along the object's forward (+z),
// one of them (the first enabled, or RenderSettings::sun) lights the whole scene.
// Point: lamps, torches, fires; falls off to nothing at `range`. Each object is lit by at
// most RenderSettings::maxAdditionalLights point lights, the nearest ones.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;  // [>= 0]
  float range = 10.0f;     // [world units] point lights only

  Vector3 direction() const;  // world direction the light travels (directional)

 public:
  // Keep the render module's list of live Lights (see LiveList.h).
  void OnEnable() override;
  void OnDisable() override;
  size_t _liveIndex = static_cast<size_t>(-1);
};

}  // namespace engine
