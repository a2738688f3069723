#pragma once
// The cab's own lights, so a driver can find the coal and the controls at night: a lantern
// hanging under the roof at the back of the cab (it reaches the tender's front and its
// load) and the firebox's glow through its door. Each is one of the point lights the
// quality setting allows an object (RenderSettings::maxAdditionalLights, the nearest win);
// the lantern's glass and the glowing door are unlit, so they still show where the lights
// are when the setting allows none. Called by the Train template after BuildTrainCab.
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"


namespace content {
// Keeps the cab's light with the light outside. By day the lamp's light stands in for the
// daylight that comes in at the open sides and the windows; as night falls (the sky's own
// blend, WorldTime::currentDayBlendFactor) it narrows to the lantern's warm pool, its glass
// starts to glow, and the firebox's glow flickers. No cycle in the scene: day.
class CabLamp : public engine::Behaviour {
 public:
  engine::Ref<engine::Light> lamp, fire;
  engine::MaterialPtr glass;  // the lantern's own material (its "_Color" dims by day)

  struct Look {
    engine::Color colour;
    float intensity, range;
  };
  static constexpr Look kDayLamp{{1.0f, 0.94f, 0.84f, 1.0f}, 1.6f, 9.0f};
  static constexpr Look kNightLamp{{1.0f, 0.66f, 0.36f, 1.0f}, 0.75f, 7.5f};
  static constexpr Look kDayFire{{1.0f, 0.5f, 0.2f, 1.0f}, 1.2f, 4.5f};
  static constexpr Look kNightFire{{1.0f, 0.42f, 0.14f, 1.0f}, 1.5f, 4.0f};

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
  // 0 by day, 1 at night, in between while the sky changes.
  static float Night();
};

void BuildCabLights(engine::GameObject& train);
// The headlamp on the smokebox: its lens glows by itself and a light ahead of the engine
// lights the track the train is about to run over (one more point light, same limit).
void BuildHeadlamp(engine::GameObject& train);
}
