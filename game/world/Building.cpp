#include "game/world/Building.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/core/MathExtra.h"
#include "game/world/WorldGenerator.h"

namespace game {
using engine::GameObject;
using engine::Vector3;

namespace {
// Takes one of the remaining points at random and removes it, so no point is used twice.
Vector3 TakePoint(std::vector<Vector3>& points) {
  const size_t i = size_t(engine::Random::Range(0, int(points.size())));
  const Vector3 p = points[i];
  points.erase(points.begin() + std::ptrdiff_t(i));
  return p;
}

std::string NotEnough(const std::string& name, const char* kind, int min, size_t available) {
  return name + ": Not enough " + kind + " points. Required min: " + std::to_string(min) +
         ", available: " + std::to_string(available) + ".";
}
}  // namespace

void Building::Start() {
  SpawnItems();
  if (GameObject* fire = fireObject.Get()) {
    burning = engine::Random::value() < fireChance;
    fire->SetActive(burning);
  }
}

std::vector<GameObject*> Building::SpawnItems() {
  std::vector<GameObject*> placed;
  WorldGenerator* world = WorldGenerator::instance;
  if (!world) return placed;
  const BuildingsData& data = world->config.buildings;
  const int min = useCustomSettings ? customMinItems : data.minItemsCount;
  const int max = useCustomSettings ? customMaxItems : data.maxItemsCount;
  if (int(itemPoint.size()) < min) {
    engine::Log::Warning(NotEnough(gameObject()->name, "item", min, itemPoint.size()));
    return placed;
  }
  const int n = std::min(MathExtra::IR2(min, max + 1), int(itemPoint.size()));
  for (int k = 0; k < n; ++k) {
    const Vector3 point = transform()->TransformPoint(TakePoint(itemPoint));
    const engine::Template* item =
        world->itemTemplates.empty() ? nullptr
                                     : world->itemTemplates[size_t(engine::Random::Range(0, int(world->itemTemplates.size())))];
    const float rx = engine::Random::Range(0.0f, 360.0f);
    const float ry = engine::Random::Range(0.0f, 360.0f);
    const float rz = engine::Random::Range(0.0f, 360.0f);
    if (!item) continue;  // no item templates: the points are used up all the same
    placed.push_back(engine::Instantiate(*item, point + Vector3(0.0f, data.itemCorrectY, 0.0f),
                                         engine::EulerToQuaternion({rx, ry, rz})));
  }
  itemsPlaced += int(placed.size());
  _loot.insert(_loot.end(), placed.begin(), placed.end());
  return placed;
}

void Building::OnDisable() {
  const Vector3 at = transform()->position();
  for (auto& ref : _loot) {
    GameObject* item = ref.Get();
    // Taken, carried off, in a pocket or on the train: no longer this building's.
    if (!item || !item->activeSelf() || item->transform()->parent() || item->isDestroying()) continue;
    const Vector3 d = item->transform()->position() - at;
    if (d.x * d.x + d.z * d.z > kLootReach * kLootReach) continue;
    item->SetActive(false);
    _sleepingLoot.push_back(ref);
  }
}

void Building::OnEnable() {
  for (auto& ref : _sleepingLoot)
    if (GameObject* item = ref.Get()) item->SetActive(true);
  _sleepingLoot.clear();
}

std::vector<GameObject*> Building::SpawnEnemies() {
  std::vector<GameObject*> placed;
  if (enemyPoint.empty()) {
    engine::Log::Warning(gameObject()->name + ": No enemy points available.");
    return placed;
  }
  WorldGenerator* world = WorldGenerator::instance;
  if (!world) return placed;
  const BuildingsData& data = world->config.buildings;
  const int min = useCustomSettings ? customMinEnemies : data.minEnemyCount;
  const int max = useCustomSettings ? customMaxEnemies : data.maxEnemyCount;
  if (int(enemyPoint.size()) < min) {
    engine::Log::Warning(NotEnough(gameObject()->name, "enemy", min, enemyPoint.size()));
    return placed;
  }
  if (!MathExtra::BoolRandom(data.enemySpawnChance)) return placed;
  const int n = std::min(MathExtra::IR2(min, max + 1), int(enemyPoint.size()));
  for (int k = 0; k < n; ++k) {
    const Vector3 point = transform()->TransformPoint(TakePoint(enemyPoint));
    if (!world->buildingEnemyTemplate) continue;  // a scene without its enemy: the points are spent, nothing stands there
    placed.push_back(engine::Instantiate(*world->buildingEnemyTemplate, point + Vector3(0.0f, data.enemyCorrectY, 0.0f),
                                         engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)));
  }
  enemiesPlaced += int(placed.size());
  return placed;
}

}  // namespace game
