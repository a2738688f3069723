#pragma once

namespace game {

// Tuning of the world streaming (ground, rails, save zones, end zone). Defaults are the
// constructor's; fields the design leaves without a default start at 0 and must be
// authored (content/config/world.json). The props, buildings and enemy placement rules
// join this record with the subsystems that use them.
struct WorldGeneratorConfig {
  float generateDistance = 0.0f;          // [units] [Limit: > 0] content reaches this far ahead of (and behind) the player
  float groundBounds = 500.0f;            // [units] [Limit: > 0] length of one ground segment
  int maxGroundGenerationPerUpdate = 10;  // [Limit: >= 0] ground streams only while >= 1
  float railsBounds = 88.85598f;          // [units] [Limit: > 0] length of one rails segment
  int maxRailsGenerationPerUpdate = 10;   // [Limit: >= 0] rails stream only while >= 1
  float saveZoneBounds = 0.0f;            // [units] [Limit: > 0] spacing of save zones
  int maxSaveZoneGenerationPerUpdate = 10;  // [Limit: >= 0] save zones after the first only while >= 1
  float saveZoneHalfSizeX = 21.0f;        // [units] [Limit: >= 0] half width of a save zone's area
  float saveZoneHalfSizeZ = 25.0f;        // [units] [Limit: >= 0] half length of a save zone's area
  int maxCount = 7;                       // [Limit: >= 1] cap on save zones alive
  float minEnemySaveZoneDistance = 0.0f;  // [units] [Limit: >= 0] enemy containers stay empty this close to the last save zone
  float endZonePosition = 0.0f;           // [world z] [Limit: > 0] where the end zone stands; the rails end there
};

}  // namespace game
