#pragma once
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

// A building along the line: it fills itself with random items at its item points and may
// burn before its first tick, and places its enemies at its enemy points when the world
// generator asks right after placing it. The points are positions in the building's own
// frame, so they turn with it. Item templates, the building enemy template and the default
// counts come from WorldGenerator::instance (its config's `buildings`).
// Its loot is top-level, but sleeps with it: what still lies in or by the building when it
// is switched off (far behind the player) is switched off too, so it neither falls through
// the floor that left the physics world nor costs anything, and wakes with the building.
// A burning building's fire object plays the burning loop on its AudioSource (if it has
// one), heard from where it stands; it stops while the building sleeps.
// Hooks: Start (SpawnItems, then the fire roll and its sound), OnDisable / OnEnable (the
// loot's sleep, the fire's sound), Update (the fire's sound again on the tick after waking).
class Building : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> itemPoint;   // where an item may lie (local)
  std::vector<engine::Vector3> enemyPoint;  // where an enemy may stand (local)
  bool useCustomSettings = false;           // the four counts below replace BuildingsData's
  int customMinItems = 1;
  int customMaxItems = 3;
  int customMinEnemies = 1;
  int customMaxEnemies = 2;
  float fireChance = 0.2f;                  // [0, 1] chance that the building burns
  engine::Ref<engine::GameObject> fireObject;  // the fire, shown or hidden; none: no roll

  // Seating on the ground: the floor's footprint in the building's own frame (x and z),
  // the outer edge of its front steps at ground level, and a ramp (a unit box, turned and
  // stretched here) from there down to the ground where it falls away from the door.
  engine::Vector2 footprintMin{0.0f}, footprintMax{0.0f};
  engine::Vector3 doorStep{0.0f};
  engine::Ref<engine::GameObject> frontRamp;

  // What this building did, for the state dump.
  int itemsPlaced = 0;
  int enemiesPlaced = 0;
  bool burning = false;

  // Places items at distinct item points (top-level objects); fewer points than the minimum
  // logs a warning and places nothing. Returns the items placed.
  std::vector<engine::GameObject*> SpawnItems();
  // Places the building enemy at distinct enemy points, or nothing (warnings for no points
  // or too few, and a roll of enemySpawnChance). Returns the enemies placed.
  std::vector<engine::GameObject*> SpawnEnemies();

  // Stands the building on the highest ground under its footprint, so no ground comes up
  // through the floor (its plinth reaches down to the lowest), and shows the ramp when the
  // ground at the door lies lower than the steps reach. Returns the drop at the door.
  float Seat(const std::function<float(float x, float z)>& groundHeight);
  static constexpr float kStepReach = 0.25f;  // [world units] a drop the front steps cover alone

  // [world units] loot within this of the building (across the ground) sleeps with it.
  static constexpr float kLootReach = 20.0f;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SoundFire();
  bool _soundPending = false;
  std::vector<engine::Ref<engine::GameObject>> _loot, _sleepingLoot;
};

}  // namespace game
