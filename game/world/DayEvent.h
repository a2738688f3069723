#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class ConfigReader;
}

namespace game {

// The complete look of one time of day (the day or one night variant): what the sky, moon,
// scene fog, ambient light and the directional light show once a blend has ended. Authored
// inside WorldTimeConfig (content/config/worldtime.json); read with Read, dumped with ToJson.
struct DayEvent {
  engine::Color fogColor{0.0f};               // sky material "_FogColor" (horizon haze)
  engine::Color nightColor{0.0f};             // sky material "_NightColor" (the sky by night)
  engine::Color moonColor{0.0f};              // moon material "_AddColor"
  float fogPower = 27.0f;                     // sky material "_FogPower" [Limit: >= 0]
  float fogDensity = 0.0f;                    // scene exponential fog density [Limit: >= 0]
  engine::Color fogSceneColor{0.0f};          // scene fog colour
  engine::Color sceneColor{0.0f};             // scene ambient (sky) light colour
  float sceneIntensity = 0.0f;                // scene reflection intensity [Limit: >= 0]
  engine::Color directionalLightColor{0.0f};  // colour of the main directional light
  float directionalLightIntensity = 0.0f;     // intensity of the main directional light [Limit: >= 0]

  // Reads the keys present (absent ones keep their value) and rejects unknown keys.
  static void Read(engine::ConfigReader r, DayEvent& out);
  nlohmann::json ToJson() const;
};

}  // namespace game
