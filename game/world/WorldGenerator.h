#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/world/WorldGeneratorConfig.h"

namespace game {

class Enemy;
class Player;

// One placed segment of world content. The z it was placed at is kept with it, so the
// streaming keeps working when something else destroys the object (the entry stays).
struct PlacedSegment {
  engine::Ref<engine::GameObject> object;
  engine::Vector3 position{0.0f};
};

// Builds the world around the straight line along +z: every frame it extends each kind of
// content by at most one segment so that it reaches generateDistance around the player,
// keeps one save zone, ends the rails at the end zone and places the end zone once.
// Hooks: Awake (instance slot, state dump), Start (removes the authoring placeholders),
// Update (the whole schedule, in order). Reads WorldGeneratorConfig (content/config/world.json).
class WorldGenerator : public engine::Behaviour {
 public:
  // After the player's controller, before the train.
  static constexpr int executionOrder = 100;
  static inline WorldGenerator* instance = nullptr;

  WorldGeneratorConfig config;
  // Whose position drives the streaming; Player::instance when left empty.
  engine::Ref<Player> player;

  const engine::Template* groundTemplate = nullptr;
  const engine::Template* railsTemplate = nullptr;  // its direct children are the rail pieces
  const engine::Template* saveZoneTemplate = nullptr;  // carries a SaveZoneRefs
  const engine::Template* endZoneTemplate = nullptr;
  // Placeholders used while laying out a scene; destroyed before the first tick.
  std::vector<engine::Ref<engine::GameObject>> editorObjects;

  // Ordered by z: index 0 the rearmost, the last entry the foremost.
  std::vector<PlacedSegment> ground, rails, saveZone;
  engine::Ref<engine::GameObject> endZone;
  // Every enemy placed in the run, in order: segment containers of scattered enemies,
  // single enemies from buildings and from the night spawner. Dead ones stay as empty
  // entries; nothing is removed.
  std::vector<engine::Ref<engine::GameObject>> enemiesCont;

  bool endZoneGenerated = false;
  bool eventBuildingsGenerated = false;
  bool generateRails = true;
  int saveZoneCount = 0;      // save zones alive
  int saveZoneGenerated = 0;  // save zones placed so far; the next one's number

  // The newest save zone's position; false and (0, 0, 0) when there is none.
  bool TryGetLastSaveZonePosition(engine::Vector3& pos) const;
  // True outside the newest save zone's area (and everywhere when there is no save zone).
  bool IsInView(const engine::Vector3& pos) const;
  // Places at most one segment: the first at z = 0, then one ahead or (if backGenerate) one
  // behind when the player's reach passes half a segment beyond the placed ones.
  bool FixedGenerate(std::vector<PlacedSegment>& objectsList, const engine::Template& objectTemplate,
                     int maxGeneration, bool backGenerate, float objectBounds);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float PlayerZ() const;
  void GenerateSaveZone();
  void GenerateGround();
  void GenerateRails();
  void GenerateSmallProps();
  void GenerateBigProps();
  void GenerateBuildings();
  void GenerateEnemies();
  void GenerateEndZone();
  void GenerateEventBuildings();
  void EnemyActivity();
  void BanditChase();
  void ChangeEnemyState(engine::Transform& t, float minZ, float maxZ);

  std::vector<Enemy*> _activeEnemies;  // reused by the chase step
};

}  // namespace game
