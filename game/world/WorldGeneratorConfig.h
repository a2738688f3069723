#pragma once
#include "game/world/PropsData.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// Tuning of the world streaming (ground, rails, save zones, end zone). Defaults are the
// constructor's; fields the design leaves without a default start at 0 and must be
// authored (content/config/world.json). The props, buildings and scattered-enemy rules are
// nested records (PropsData.h); left out of the file they place empty segments.
struct WorldGeneratorConfig {
  float generateDistance = 0.0f;          // content reaches this far ahead of (and behind) the player
  float groundBounds = 500.0f;            // length of one ground segment
  int maxGroundGenerationPerUpdate = 10;  // ground streams only while >= 1
  float railsBounds = 88.85598f;          // length of one rails segment
  int maxRailsGenerationPerUpdate = 10;   // rails stream only while >= 1
  float saveZoneBounds = 0.0f;            // spacing of save zones
  int maxSaveZoneGenerationPerUpdate = 10;  // save zones after the first only while >= 1
  float saveZoneHalfSizeX = 21.0f;        // half width of a save zone's area
  float saveZoneHalfSizeZ = 25.0f;        // half length of a save zone's area
  int maxCount = 7;                       // cap on save zones alive
  float minEnemySaveZoneDistance = 0.0f;  // enemy containers stay empty this close to the last save zone
  PropsData smallProps, bigProps, enemiesProps;  // roadside scenery and scattered enemies
  BuildingsData buildings;                // buildings with their items, enemies and fires
  float endZonePosition = 0.0f;           // where the end zone stands; the rails end there

  // Units and limits (WorldGeneratorConfig.cpp); no more than 2000 ground or rails
  // segments can be alive within generateDistance.
  static const engine::FieldTable<WorldGeneratorConfig>& Fields();
};

}  // namespace game
