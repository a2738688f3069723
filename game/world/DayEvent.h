#pragma once
#include "engine/core/Math.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// The complete look of one time of day (the day or one night variant): what the sky, moon,
// scene fog, ambient light and the directional light show once a blend has ended. Authored
// inside WorldTimeConfig (content/config/worldtime.json); its field table is in DayEvent.cpp.
struct DayEvent {
  engine::Color fogColor{0.0f};               // sky material "_FogColor" (horizon haze)
  engine::Color nightColor{0.0f};             // sky material "_NightColor" (the sky by night)
  engine::Color moonColor{0.0f};              // moon material "_AddColor"
  float fogPower = 27.0f;                     // sky material "_FogPower"
  float fogDensity = 0.0f;                    // scene exponential fog density
  engine::Color fogSceneColor{0.0f};          // scene fog colour
  engine::Color sceneColor{0.0f};             // scene ambient (sky) light colour
  float sceneIntensity = 0.0f;                // scene reflection intensity
  engine::Color directionalLightColor{0.0f};  // colour of the main directional light
  float directionalLightIntensity = 0.0f;     // intensity of the main directional light

  static const engine::FieldTable<DayEvent>& Fields();
};

}  // namespace game
