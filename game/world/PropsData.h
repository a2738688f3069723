#pragma once

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// How one kind of scenery (small props, big props, scattered enemies) is laid along the
// line: segments of contBounds along z, each with minCount..maxCount slots split between
// the two sides of the track. Authored inside world.json (smallProps, bigProps,
// enemiesProps); WorldGenerator::GenerateProps reads it.
struct PropsData {
  float spawnChance = 1.0f;        // [0, 1] chance that each slot is filled; exactly 1 skips the draw
  // The fields below have no default of their own: an authored record must give them. The
  // values here only make an unauthored kind lay empty segments.
  float minSpawnX = 0.0f;          // [world units] nearest distance from the track (x = 0)
  float maxSpawnX = 0.0f;          // [world units] farthest distance from the track
  float contBounds = 100.0f;       // [world units] length of one segment along z
  float minSizeMultiplier = 1.0f;  // height factor range; both exactly 1: no stretch
  float maxSizeMultiplier = 1.0f;
  int minCount = 0;                // slots per segment, both ends included
  int maxCount = 0;
  int maxGenerationPerUpdate = 10;  // most segment passes per frame
  float minRotationY = 0.0f;       // [degrees] turn about the vertical axis
  float maxRotationY = 0.0f;

  static const engine::FieldTable<PropsData>& Fields();
};

// PropsData plus what a building fills itself with (world.json's buildings).
struct BuildingsData : PropsData {
  float enemySpawnChance = 0.9f;           // [0, 1] chance that a building places its enemies at all
  // Required when authored, as for PropsData.
  float itemCorrectY = 0.0f;               // [world units] added to an item point's height
  float enemyCorrectY = 0.0f;              // [world units] added to an enemy point's height
  float minSaveZoneGenerateDistance = 0.0f;  // [world units] segments stay empty this close to the newest save zone
  int minEnemyCount = 0;                   // enemies per building, both ends included
  int maxEnemyCount = 0;
  int minItemsCount = 0;                   // items per building, both ends included
  int maxItemsCount = 0;

  static const engine::FieldTable<BuildingsData>& Fields();
};

}  // namespace game
