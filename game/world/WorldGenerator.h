#pragma once
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/world/WorldGeneratorConfig.h"

namespace game {

class Enemy;
class Player;
class EventBuildingsData;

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
  const engine::Template* propsContainerTemplate = nullptr;  // an empty container per props segment
  std::vector<const engine::Template*> smallPropTemplates, bigPropTemplates, buildingTemplates;
  std::vector<const engine::Template*> enemyTemplates;  // scattered along the line
  const engine::Template* buildingEnemyTemplate = nullptr;  // placed by buildings at their enemy points
  // What buildings fill themselves with, chosen uniformly (a template listed twice is twice as likely).
  std::vector<const engine::Template*> itemTemplates;
  std::vector<engine::Ref<EventBuildingsData>> eventBuildings;
  // The ground's height at a world point (x, z); empty: flat at 0. Props, buildings and
  // scattered enemies stand on it (a building on the highest ground under its footprint).
  std::function<float(float x, float z)> groundHeight;
  // Placeholders used while laying out a scene; destroyed before the first tick.
  std::vector<engine::Ref<engine::GameObject>> editorObjects;

  // Ordered by z: index 0 the rearmost, the last entry the foremost.
  std::vector<PlacedSegment> ground, rails, saveZone;
  std::vector<PlacedSegment> smallPropsCont, bigPropsCont, buildingCont;
  // Scattered-enemy containers, and single enemies placed by buildings or the night spawner.
  std::vector<PlacedSegment> enemiesCont;
  // The scattered enemies' segment containers alone, ordered by z (each also in enemiesCont).
  std::vector<PlacedSegment> enemySegments;
  // The event buildings placed on the first frame, ordered by z.
  std::vector<PlacedSegment> eventBuildingCont;
  engine::Ref<engine::GameObject> endZone;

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

  // The props step of one kind: the first segment at z = 0, then up to
  // data.maxGenerationPerUpdate passes, each placing one segment ahead (or, with
  // backGenerate, behind) when the player's reach passes half a segment beyond the
  // foremost (rearmost) container. With `generate` false the containers are placed empty.
  void GenerateProps(const PropsData& data, std::vector<PlacedSegment>& objectsList, bool generate, bool backGenerate,
                     float yCorrect, const std::vector<const engine::Template*>& templates);
  // One segment's container at (0, 0, z), filled with up to maxCount objects.
  engine::GameObject* GenerateRandomProps(const PropsData& data, float z, bool generate, bool backGenerate,
                                          float yCorrect, const std::vector<const engine::Template*>& templates);
  // One object in a segment: mirrored turn on the negative-x side, height-only stretch, and
  // a building's enemies into enemiesCont.
  engine::GameObject* SpawnObject(const engine::Template* objectTemplate, engine::GameObject& container,
                                  const engine::Vector3& position, const PropsData& data);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float PlayerZ() const;
  engine::Vector3 PlayerPosition() const;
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
  // Ground, rails, props, buildings and event buildings outside the awake band (twice
  // generateDistance either side of the player, as for enemies, widened by `reach`) are
  // switched off: drawn and simulated only near. Their entries stay.
  struct Band {
    float minZ = 0.0f, maxZ = -1.0f;  // empty at first
  };
  Band _groundBand, _railsBand, _smallBand, _bigBand, _buildingBand, _eventBand;
  void SleepFarContainers(std::vector<PlacedSegment>& list, Band& band, float reach = 0.0f);
  void DumpProps(nlohmann::json& j) const;
  void DumpBuildings(nlohmann::json& j) const;
  void BanditChase();
  // Every enemy on `t` or below it (asleep ones too), in hierarchy order, into _awake (the
  // activity step puts the far ones to sleep in the same frame).
  void WatchEnemies(engine::Transform& t);

  std::vector<Enemy*> _activeEnemies;  // reused by the chase step
  // The enemies of enemiesCont's entries, found once when their entry came in (a segment's
  // enemies are placed with it). The activity step visits every awake one each frame; a
  // sleeping one stands still, so they are kept in order of the z they fell asleep at and
  // only those within the band are looked at. Dead ones drop out when visited.
  std::vector<engine::Ref<Enemy>> _awake;
  struct Sleeper {
    float z;
    engine::Ref<Enemy> enemy;
  };
  std::vector<Sleeper> _asleep;
  size_t _watchedEntries = 0;  // entries of enemiesCont already searched
};

}  // namespace game
