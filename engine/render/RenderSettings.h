#pragma once
// Scene-wide look: exponential fog, ambient light, reflection intensity, the sky material
// and the per-object limit of additional (point) lights. Static, like the screen; Reset
// restores the defaults (a new Engine does it).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {

class Light;

struct RenderSettings {
  static inline bool fog = true;
  static inline Color fogColor{0.78f, 0.80f, 0.78f, 1.0f};
  static inline float fogDensity = 0.004f;       // [1 / world unit] exp2 fog
  static inline Color ambientLight{0.42f, 0.45f, 0.5f, 1.0f};
  static inline float reflectionIntensity = 1.0f; // [0..1] scales the sky-tinted rim
  static inline MaterialPtr skybox;               // a "Sky" material, or none
  static inline Ref<Light> sun;                   // main directional light; empty: the first found
  // Additional per-object lights: point lights beyond the sun. [0..8], default 2.
  static inline int maxAdditionalLights = 2;
  // The sun (or moon) casts shadows from one map that follows the camera: what is opaque
  // and drawn shades what lies behind it, within some 45 units ahead of the camera.
  static inline bool shadows = true;

  static void Reset();
};

}  // namespace engine
