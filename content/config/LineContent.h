#pragma once
// What the world generator lays along the line, by template name
// (content/config/buildings.json): the props, the buildings, the scattered enemies, the
// enemy that buildings place, the loot buildings fill themselves with, and the event
// buildings at fixed distances. Names no template carries are left out with a warning when
// the run starts (templates of other parts of the game may not exist in every build).
#include <string>
#include <vector>

namespace engine {
template <class R>
struct FieldTable;
}

namespace content {

// One kind of loot (or of guard): drawn `weight` times as often as a kind of weight 1.
struct LootEntry {
  std::string name;
  int weight = 1;
  static const engine::FieldTable<LootEntry>& Fields();
};

// One event building (game::EventBuildingsData).
struct EventBuildingEntry {
  float distanceMeter = 0.0f;       // [world z]
  float x = 0.0f;                   // [world x]
  int chancePercent = 0;            // percent chance that it is left out
  std::vector<std::string> templates;  // one is chosen at random
  static const engine::FieldTable<EventBuildingEntry>& Fields();
};

struct LineContentConfig {
  std::vector<std::string> smallProps, bigProps, buildings, scatteredEnemies;
  std::string buildingEnemy;
  // The kinds the "Building Guard" template draws from, by weight (EnemyTemplates.h).
  std::vector<LootEntry> guards;
  std::vector<LootEntry> items;
  std::vector<EventBuildingEntry> eventBuildings;
  static const engine::FieldTable<LineContentConfig>& Fields();
};

}  // namespace content
