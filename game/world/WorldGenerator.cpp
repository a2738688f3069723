#include "game/world/WorldGenerator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/FieldTable.h"
#include "engine/core/StateDump.h"
#include "engine/nav/NavMesh.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "game/world/SaveZoneRefs.h"

namespace game {
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {
// The identity rotation, with w given first.
const Quaternion kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Lists the recorded positions, so an entry whose object is gone still shows up in the dump.
nlohmann::json Zs(const std::vector<PlacedSegment>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const PlacedSegment& s : list) out.push_back(s.position.z);
  return out;
}
}  // namespace

void WorldGenerator::Awake() {
  instance = this;
  engine::StateDump::Register("world", [this](nlohmann::json& j) {
    nlohmann::json tablets = nlohmann::json::array();
    for (const PlacedSegment& s : saveZone)
      if (GameObject* o = s.object.Get())
        if (auto* refs = o->GetComponent<SaveZoneRefs>()) tablets.push_back(refs->tabletText());
    j = {{"config", engine::WriteRecord(config)},
         {"ground", Zs(ground)},
         {"rails", Zs(rails)},
         {"saveZones", Zs(saveZone)},
         {"generateRails", generateRails},
         {"endZoneGenerated", endZoneGenerated},
         {"saveZoneCount", saveZoneCount},
         {"saveZoneGenerated", saveZoneGenerated},
         {"tablets", tablets}};
    DumpProps(j);
  });
  engine::StateDump::Register("buildings", [this](nlohmann::json& j) { DumpBuildings(j); });
}

void WorldGenerator::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  engine::StateDump::Unregister("world");
  engine::StateDump::Unregister("buildings");
}

void WorldGenerator::Start() {
  // A missing template is a scene error; say so once instead of failing every frame.
  if (!groundTemplate || !railsTemplate || !saveZoneTemplate || !endZoneTemplate)
    engine::Log::Error("WorldGenerator: a segment template is missing; that kind of content is not generated");
  for (auto& o : editorObjects) engine::Destroy(o.Get());
  editorObjects.clear();
}

void WorldGenerator::Update() {
  // The navigation tiles stream around the player, as the rest of the world does.
  if (Player* p = player.Get() ? player.Get() : Player::instance) engine::NavMesh::SetFocus(p->position());
  GenerateSaveZone();
  GenerateGround();
  GenerateRails();
  GenerateSmallProps();
  GenerateBigProps();
  GenerateBuildings();
  GenerateEnemies();
  GenerateEndZone();
  GenerateEventBuildings();
  EnemyActivity();
  BanditChase();
}

Vector3 WorldGenerator::PlayerPosition() const {
  if (Player* p = player.Get()) return p->position();
  return Player::instance ? Player::instance->position() : Vector3(0.0f);
}

// Falls back from the assigned player to the global one, then to 0, so streaming still fills the
// area around the origin when there is no player.
float WorldGenerator::PlayerZ() const {
  if (Player* p = player.Get()) return p->position().z;
  return Player::instance ? Player::instance->position().z : 0.0f;
}

bool WorldGenerator::FixedGenerate(std::vector<PlacedSegment>& objectsList, const engine::Template& objectTemplate,
                                   int maxGeneration, bool backGenerate, float objectBounds) {
  auto place = [&](const Vector3& at) {
    return PlacedSegment{engine::Instantiate(objectTemplate, at, kNoRotation), at};
  };
  // Tested before maxGeneration, so the first segment is placed even when the limit is 0.
  if (objectsList.empty()) {
    objectsList.push_back(place(Vector3(0.0f)));
    return true;
  }
  if (maxGeneration < 1) return false;
  const float p = PlayerZ();
  const float last = objectsList.back().position.z;
  const float first = objectsList.front().position.z;
  // Example with bounds 500, reach 600 and the player at 0: the last segment at 0 ends at 250, so
  // one is placed at 500. Next frame 600 is short of 750, and the check behind takes its turn.
  if (p + config.generateDistance >= last + objectBounds * 0.5f) {
    objectsList.push_back(place(Vector3(0.0f, 0.0f, last + objectBounds)));
    return true;
  }
  // Runs only when nothing was needed ahead. Inserting at the front keeps the list sorted by z,
  // which front() and back() rely on here.
  if (backGenerate && p - config.generateDistance <= first - objectBounds * 0.5f) {
    objectsList.insert(objectsList.begin(), place(Vector3(0.0f, 0.0f, first - objectBounds)));
    return true;
  }
  return false;
}

void WorldGenerator::GenerateSaveZone() {
  if (saveZoneCount >= config.maxCount || !saveZoneTemplate) return;
  if (!FixedGenerate(saveZone, *saveZoneTemplate, config.maxSaveZoneGenerationPerUpdate, false, config.saveZoneBounds))
    return;
  // Save zones are never generated backwards, so the one just placed is the last entry.
  if (GameObject* newest = saveZone.back().object.Get())
    if (auto* refs = newest->GetComponent<SaveZoneRefs>()) {
      // Uses the number before it is incremented: the first zone gets 0 and "0m", the second 1 and
      // "10000m".
      refs->SetId(saveZoneGenerated);
      refs->SetTablet(saveZoneGenerated * 10000);
    }
  // From the second zone on, the list briefly holds the old and the new one. Dropping the front
  // takes the count from 1 to 0, and the increment below brings it back to 1.
  if (saveZoneCount > 0 && saveZone.front().object) {
    GameObject* oldest = saveZone.front().object.Get();
    saveZone.erase(saveZone.begin());
    --saveZoneCount;
    engine::Destroy(oldest);
  }
  ++saveZoneCount;
  ++saveZoneGenerated;
}

void WorldGenerator::GenerateGround() {
  if (!groundTemplate) return;
  FixedGenerate(ground, *groundTemplate, config.maxGroundGenerationPerUpdate, true, config.groundBounds);
  // A segment is long: it sleeps only when no part of it is within the band.
  SleepFarContainers(ground, _groundBand, config.groundBounds * 0.5f);
}

void WorldGenerator::GenerateRails() {
  SleepFarContainers(rails, _railsBand, config.railsBounds * 0.5f);
  if (!generateRails || !railsTemplate) return;
  if (!FixedGenerate(rails, *railsTemplate, config.maxRailsGenerationPerUpdate, true, config.railsBounds)) return;
  const PlacedSegment& last = rails.back();
  if (config.endZonePosition > last.position.z + config.railsBounds * 0.5f) return;
  generateRails = false;
  if (GameObject* segment = last.object.Get())
    for (engine::Transform* piece : segment->transform()->children())
      if (piece->position().z + 6.0f >= config.endZonePosition) piece->gameObject()->SetActive(false);
}

// The scattered enemies' segments, then at most one enemy from the night spawner. Each new
// segment and each single enemy joins enemiesCont, whose entries the activity step wakes
// and puts to sleep. The segments grow from the foremost segment, not from the list's last
// entry: measured from a night spawn or a guard, every spawn would lay another run of
// segments over the ones already there, and a killed one would stop the line's enemies.
void WorldGenerator::GenerateEnemies() {
  bool generate = true;
  Vector3 zone;
  if (TryGetLastSaveZonePosition(zone)) generate = glm::distance(PlayerPosition(), zone) > config.minEnemySaveZoneDistance;
  EnemySpawner* spawner = EnemySpawner::instance;
  const size_t before = enemySegments.size();
  GenerateProps(config.enemiesProps, enemySegments, generate, false, spawner ? spawner->config.correctY : 0.0f,
                enemyTemplates);
  enemiesCont.insert(enemiesCont.end(), enemySegments.begin() + std::ptrdiff_t(before), enemySegments.end());
  if (spawner)
    if (Enemy* e = spawner->Spawn()) enemiesCont.push_back({e->gameObject(), e->transform()->position()});
}

void WorldGenerator::GenerateEndZone() {
  // Waits until the player's reach touches the end position; the flag then keeps later frames from
  // placing a second one.
  if (endZoneGenerated || !endZoneTemplate || config.endZonePosition > PlayerZ() + config.generateDistance) return;
  endZoneGenerated = true;
  endZone = engine::Instantiate(*endZoneTemplate, Vector3(0.0f, 0.0f, config.endZonePosition), kNoRotation);
}

// Only enemies within twice the generation distance along the line run at all; the
// sideways distance does not count. The awake ones are visited every frame (they move);
// the sleeping ones stand still, so they are kept in order of their z and a frame looks
// only at those the band reaches: the step costs what is near, not the line left behind.
void WorldGenerator::EnemyActivity() {
  if (enemiesCont.size() < _watchedEntries) {  // the list was rebuilt: search it all again
    _awake.clear();
    _asleep.clear();
    _watchedEntries = 0;
  }
  // A new entry's enemies are visited with the awake ones this frame; the far ones go to sleep.
  for (; _watchedEntries < enemiesCont.size(); ++_watchedEntries)
    if (GameObject* o = enemiesCont[_watchedEntries].object.Get()) WatchEnemies(*o->transform());
  const float p = PlayerZ(), g = config.generateDistance;
  const float minZ = p - 2.0f * g, maxZ = p + 2.0f * g;
  const auto first = std::lower_bound(_asleep.begin(), _asleep.end(), minZ,
                                      [](const Sleeper& s, float z) { return s.z < z; });
  auto last = first;
  for (; last != _asleep.end() && last->z <= maxZ; ++last)
    if (last->enemy.Get()) _awake.push_back(last->enemy);
  _asleep.erase(first, last);
  size_t kept = 0;
  for (size_t i = 0; i < _awake.size(); ++i) {
    Enemy* e = _awake[i].Get();
    if (!e) continue;  // dead
    GameObject* o = e->gameObject();
    const float z = o->transform()->position().z;
    const bool awake = z >= minZ && z <= maxZ;
    if (o->activeSelf() != awake) o->SetActive(awake);
    if (o->activeSelf()) {
      _awake[kept++] = _awake[i];
    } else {
      const auto at = std::upper_bound(_asleep.begin(), _asleep.end(), z,
                                       [](float v, const Sleeper& s) { return v < s.z; });
      _asleep.insert(at, Sleeper{z, _awake[i]});
    }
  }
  _awake.resize(kept);
}

void WorldGenerator::WatchEnemies(engine::Transform& t) {
  if (auto* e = t.gameObject()->GetComponent<Enemy>()) _awake.emplace_back(e);
  for (engine::Transform* child : t.children()) WatchEnemies(*child);
}

// Two or more bandits closing in start the chase music, none stops it; one leaves it be.
void WorldGenerator::BanditChase() {
  const Controller* c = Controller::instance;
  AudioManager* audio = AudioManager::Instance;
  if (!c || !audio) return;
  const Vector3 p = c->transform()->position();
  engine::FindObjectsOfType(_activeEnemies);
  int near = 0;
  for (const Enemy* e : _activeEnemies)
    if (e->id == "bandit" && e->enemyData &&
        glm::length(e->transform()->position() - p) <= e->enemyData->distanceTarget * 1.2f)
      ++near;
  if (near >= 2) audio->PlayChaseBandits();
  else if (near == 0) audio->StopChaseBandits();
}

bool WorldGenerator::TryGetLastSaveZonePosition(Vector3& pos) const {
  if (saveZone.empty()) {
    pos = Vector3(0.0f);
    return false;
  }
  pos = saveZone.back().position;
  return true;
}

bool WorldGenerator::IsInView(const Vector3& pos) const {
  // The sideways test needs no zone, so it comes first. Positions exactly on the edge count as
  // inside. For a zone at z = 10000 with the default sizes, z = 10020 gives false and z = 10030
  // gives true.
  if (pos.x > config.saveZoneHalfSizeX || pos.x < -config.saveZoneHalfSizeX) return true;
  Vector3 zone;
  if (!TryGetLastSaveZonePosition(zone)) return true;
  return pos.z > zone.z + config.saveZoneHalfSizeZ || pos.z < zone.z - config.saveZoneHalfSizeZ;
}

}  // namespace game
