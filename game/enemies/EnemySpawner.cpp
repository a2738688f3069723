#include "game/enemies/EnemySpawner.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/EndZone.h"
#include "game/player/Player.h"
#include "game/world/WorldGenerator.h"
#include "game/world/WorldTime.h"

namespace game {
using engine::Vector3;

namespace {
// The ground ray starts this high and reaches this far down.
constexpr float kRayHeight = 20.0f;
constexpr float kRayLength = 100.0f;
}  // namespace

void EnemySpawner::Awake() {
  instance = this;
  // The end zone's countdown turns the end-zone roster on and off.
  EndZone::setActiveAttackSpawnRate = [](bool on) {
    if (instance) instance->SetActiveAttackSpawnRate(on);
  };
  engine::StateDump::Register("spawner", [this](nlohmann::json& j) {
    j = {{"enemyCount", enemyCount},
         {"attackSpawnRate", attackSpawnRate},
         {"spawned", spawned},
         {"inSaveZone", PlayerInSaveZone()},
         {"config", engine::WriteRecord(config)}};
  });
}

void EnemySpawner::Start() { SumChances(); }

// The count is recounted rather than stepped: stepping took two off for every kill (onDeath,
// then the removal's onDisable), let a sleeping enemy that woke up go uncounted (waking
// raises no event), and counted guards and scattered enemies that were never the spawner's.
void EnemySpawner::OnEnable() {
  Enemy::onSpawn.Add(this, &EnemySpawner::Recount);
  Enemy::onDeath.Add(this, &EnemySpawner::Recount);
  Enemy::onDisable.Add(this, &EnemySpawner::Recount);
}

void EnemySpawner::OnDisable() {
  Enemy::onSpawn.Remove(this, &EnemySpawner::Recount);
  Enemy::onDeath.Remove(this, &EnemySpawner::Recount);
  Enemy::onDisable.Remove(this, &EnemySpawner::Recount);
}

void EnemySpawner::Recount() {
  std::erase_if(_made, [](const engine::Ref<Enemy>& e) { return !e.Get() || e->dead(); });
  int32_t n = 0;
  for (const engine::Ref<Enemy>& e : _made) n += e->gameObject()->activeInHierarchy() && !e->gameObject()->isDestroying();
  enemyCount = n;
}

bool EnemySpawner::Made(const Enemy* enemy) const {
  for (const engine::Ref<Enemy>& e : _made)
    if (e.Get() == enemy) return true;
  return false;
}

void EnemySpawner::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  EndZone::setActiveAttackSpawnRate = nullptr;
  engine::StateDump::Unregister("spawner");
}

void EnemySpawner::SumChances() {
  config.dayEnemies.SumChances();
  config.defaultNightEnemies.SumChances();
  config.purplerNightEnemies.SumChances();
  config.redNightEnemies.SumChances();
  config.greenNightEnemies.SumChances();
}

Enemy* EnemySpawner::Spawn() {
  Recount();
  if (enemyCount >= config.enemyLimit) return nullptr;
  if (attackSpawnRate) return TrySpawnEnemy(config.endZoneEnemies);
  if (!WorldTime::instance) return nullptr;
  AudioManager* audio = AudioManager::Instance;
  const DayEnemyData* roster = nullptr;
  switch (WorldTime::instance->timeOfDay) {
    case WorldTime::TimeOfDay::Day:
      if (audio) audio->StopNight();
      return nullptr;
    case WorldTime::TimeOfDay::DefaultNight: roster = &config.defaultNightEnemies; break;
    case WorldTime::TimeOfDay::PurplerNight: roster = &config.purplerNightEnemies; break;
    case WorldTime::TimeOfDay::RedNight: roster = &config.redNightEnemies; break;
    case WorldTime::TimeOfDay::GreenNight: roster = &config.greenNightEnemies; break;
    default: return nullptr;
  }
  // Every night frame that gets here asks for the music, whether or not anything spawns.
  if (audio) audio->PlayNight(false);
  return TrySpawnEnemy(*roster);
}

Enemy* EnemySpawner::TrySpawnEnemy(const DayEnemyData& roster) {
  // The gate: one draw of 0..spawnRate passes when it is spawnRate.
  if (engine::Random::Range(0, roster.spawnRate + 1) != roster.spawnRate) return nullptr;
  const EnemyType type = roster.GetRandomEnemy();
  const size_t index = static_cast<size_t>(type);
  const engine::Template* t = index < enemyTemplates.size() ? enemyTemplates[index] : nullptr;
  if (!t) {
    engine::Log::Error("EnemySpawner: no enemy template for " + std::string(DayEnemyProperty::EnemyTypeName(type)));
    return nullptr;
  }
  // The direction: a square's point made unit length, so diagonals come up more often.
  engine::Vector2 dir(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
  const float len = glm::length(dir);
  dir = len > 1e-5f ? dir / len : engine::Vector2(0.0f);
  const float r = config.minSpawnRadius + (config.maxSpawnRadius - config.minSpawnRadius) * engine::Random::value();
  const Vector3 p = Player::instance ? Player::instance->position() : Vector3(0.0f);
  const float x = p.x + dir.x * r, z = p.z + dir.y * r;
  if (WorldGenerator::instance && z >= WorldGenerator::instance->config.endZonePosition) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(Vector3(x, kRayHeight, z), Vector3(0, -1, 0), hit, kRayLength)) return nullptr;
  if (hit.collider && hit.collider->CompareTag("WorldBound")) return nullptr;
  const float yaw = engine::Random::Range(0.0f, 360.0f);
  engine::GameObject* g = engine::Instantiate(*t, hit.point + Vector3(0, config.correctY, 0),
                                              engine::EulerToQuaternion({0.0f, yaw, 0.0f}));
  Enemy* e = g ? g->GetComponent<Enemy>() : nullptr;
  if (e) {
    ++spawned;
    _made.emplace_back(e);
    Recount();
  }
  return e;
}

bool EnemySpawner::PlayerInSaveZone() const {
  const WorldGenerator* w = WorldGenerator::instance;
  Vector3 zone;
  if (!w || !w->TryGetLastSaveZonePosition(zone)) return true;
  const Vector3 p = Player::instance ? Player::instance->position() : Vector3(0.0f);
  return std::abs(p.x - zone.x) <= w->config.saveZoneHalfSizeX && std::abs(p.z - zone.z) <= w->config.saveZoneHalfSizeZ;
}

}  // namespace game
