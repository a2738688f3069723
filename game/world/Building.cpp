#include "game/world/Building.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshSource.h"
#include "game/audio/AudioManager.h"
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
  SoundFire();
}

// The fire's loop plays on the fire's own source; switching the building off stops the
// source (AudioSource::OnDisable), waking it starts the loop again.
void Building::SoundFire() {
  GameObject* fire = fireObject.Get();
  if (!burning || !fire || !fire->activeInHierarchy() || !AudioManager::Instance) return;
  if (auto* source = fire->GetComponent<engine::AudioSource>()) AudioManager::Instance->PlayBurningLoop(*source);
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

// The fire below wakes after the building's own hooks: its loop starts on the next tick.
void Building::Update() {
  if (!_soundPending) return;
  _soundPending = false;
  SoundFire();
}

void Building::OnEnable() {
  _soundPending = burning;  // before the first tick nothing burns yet: Start rolls the fire
  for (auto& ref : _sleepingLoot)
    if (GameObject* item = ref.Get()) item->SetActive(true);
  _sleepingLoot.clear();
}

float Building::Seat(const std::function<float(float x, float z)>& groundHeight) {
  if (!groundHeight) return 0.0f;
  engine::Transform* t = transform();
  Vector3 at = t->position();
  at.y = 0.0f;
  t->SetPosition(at);
  // The footprint sampled on a 5 x 5 grid, corners and edges included.
  float highest = -1e9f;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      const float x = footprintMin.x + (footprintMax.x - footprintMin.x) * float(i) / 4.0f;
      const float z = footprintMin.y + (footprintMax.y - footprintMin.y) * float(j) / 4.0f;
      const Vector3 p = t->TransformPoint({x, 0.0f, z});
      highest = std::max(highest, groundHeight(p.x, p.z));
    }
  at.y = highest;
  t->SetPosition(at);
  const Vector3 step = t->TransformPoint(doorStep);
  const float drop = highest - groundHeight(step.x, step.z);
  GameObject* ramp = frontRamp.Get();
  if (!ramp) return drop;
  if (drop <= kStepReach) {
    ramp->SetActive(false);
    return drop;
  }
  // Down from the steps' edge at a walkable 25 degrees.
  const float run = std::max(drop / std::tan(25.0f * 3.14159265f / 180.0f), 0.6f);
  const float length = std::sqrt(run * run + drop * drop);
  const float pitch = std::atan2(drop, run) * 180.0f / 3.14159265f;
  engine::Transform* r = ramp->transform();
  r->SetLocalPosition(doorStep + Vector3(0.0f, -drop * 0.5f - 0.1f, run * 0.5f));
  r->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
  r->SetLocalScale({2.2f, 0.2f, length + 0.2f});
  ramp->SetActive(true);
  if (auto* nav = GetComponent<engine::NavMeshSource>()) nav->Refresh();  // the ramp is ground to walk up
  return drop;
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
