/*
 * Converts one look between JSON and the struct. Read and ToJson use the same ten keys, so a new
 * field has to be added to both.
 */
#include "game/world/DayEvent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Config.h"

namespace game {
namespace {
// Four numbers in braces become a JSON array; the braces in ToJson become an object because each
// entry is a pair starting with a string.
nlohmann::json Rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void DayEvent::Read(engine::ConfigReader r, DayEvent& out) {
  r.Colour("fogColor", out.fogColor);
  r.Colour("nightColor", out.nightColor);
  r.Colour("moonColor", out.moonColor);
  r.Float("fogPower", out.fogPower, 0.0f);
  r.Float("fogDensity", out.fogDensity, 0.0f);
  r.Colour("fogSceneColor", out.fogSceneColor);
  r.Colour("sceneColor", out.sceneColor);
  r.Float("sceneIntensity", out.sceneIntensity, 0.0f);
  r.Colour("directionalLightColor", out.directionalLightColor);
  r.Float("directionalLightIntensity", out.directionalLightIntensity, 0.0f);
  // Stays after the reads, because a key counts as known only once it has been asked for.
  r.Finish();
}

nlohmann::json DayEvent::ToJson() const {
  return {
      {"fogColor", Rgba(fogColor)},
      {"nightColor", Rgba(nightColor)},
      {"moonColor", Rgba(moonColor)},
      {"fogPower", fogPower},
      {"fogDensity", fogDensity},
      {"fogSceneColor", Rgba(fogSceneColor)},
      {"sceneColor", Rgba(sceneColor)},
      {"sceneIntensity", sceneIntensity},
      {"directionalLightColor", Rgba(directionalLightColor)},
      {"directionalLightIntensity", directionalLightIntensity},
  };
}

}  // namespace game
