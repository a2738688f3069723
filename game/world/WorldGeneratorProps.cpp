// The world generator's props, buildings and event-buildings steps (see WorldGenerator.h).
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/core/MathExtra.h"
#include "game/player/Player.h"
#include "game/world/Building.h"
#include "game/world/EventBuildingsData.h"
#include "game/world/WorldGenerator.h"

namespace game {
using engine::GameObject;
using engine::Template;
using engine::Vector3;

namespace {
const engine::Quaternion kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The z an entry stands at now: a moving enemy is measured where it is.
float LiveZ(const PlacedSegment& s) {
  // An entry whose object is gone falls back to the z recorded when it was placed.
  if (GameObject* o = s.object.Get()) return o->transform()->position().z;
  return s.position.z;
}

// An entry whose object is gone counts as asleep, which also stops GenerateProps from extending
// the list from it.
bool IsAwake(const PlacedSegment& s) {
  GameObject* o = s.object.Get();
  return o && o->activeInHierarchy();
}

// Gives null for an empty list, so callers must accept null: SpawnObject returns early on it and
// GenerateEventBuildings skips the entry.
const Template* Pick(const std::vector<const Template*>& templates) {
  if (templates.empty()) return nullptr;
  return templates[size_t(engine::Random::Range(0, int(templates.size())))];
}
}  // namespace

// Segments are laid before the sleep step so that new ones are already in the list when the band
// is applied. The band must stay paired with this one list, because SleepFarContainers reads from
// it which entries were awake last time.
void WorldGenerator::GenerateSmallProps() {
  GenerateProps(config.smallProps, smallPropsCont, true, true, 0.0f, smallPropTemplates);
  SleepFarContainers(smallPropsCont, _smallBand);
}

void WorldGenerator::GenerateBigProps() {
  GenerateProps(config.bigProps, bigPropsCont, true, true, 0.0f, bigPropTemplates);
  SleepFarContainers(bigPropsCont, _bigBand);
}

void WorldGenerator::GenerateBuildings() {
  // Near the newest save zone the segments are still laid, but empty.
  bool generate = true;
  Vector3 zone;
  // Without a save zone the flag stays true. The distance is measured from the player, not from
  // the segment being laid, and the choice is fixed when a segment is placed: an empty one is not
  // filled later.
  if (TryGetLastSaveZonePosition(zone)) {
    generate = glm::distance(PlayerPosition(), zone) > config.buildings.minSaveZoneGenerateDistance;
  }
  // With backGenerate false, no segments are added behind the first one and slots at z 0 or below
  // are dropped.
  GenerateProps(config.buildings, buildingCont, generate, false, 0.0f, buildingTemplates);
  SleepFarContainers(buildingCont, _buildingBand);
}

void WorldGenerator::GenerateEventBuildings() {
  if (!eventBuildingsGenerated) {
    // Set before the loop, so the placement runs once even if no entry yields a building. Later
    // calls only update which buildings are awake.
    eventBuildingsGenerated = true;
    for (auto& ref : eventBuildings) {
      EventBuildingsData* entry = ref.Get();
      if (!entry) continue;
      if (MathExtra::IR2(0, 100) < entry->chancePercent) continue;
      const Template* chosen = Pick(entry->templates);
      if (!chosen) continue;
      const Vector3 at(entry->x, 0.0f, entry->distanceMeter);
      PlacedSegment placed{engine::Instantiate(*chosen, at, kNoRotation), at};
      // Entries may be listed in any order, while SleepFarContainers searches this list by z, so
      // each building is inserted at its sorted place. Equal z values keep their order of
      // insertion.
      auto it = std::upper_bound(eventBuildingCont.begin(), eventBuildingCont.end(), at.z,
                                 [](float z, const PlacedSegment& s) { return z < s.position.z; });
      eventBuildingCont.insert(it, placed);
    }
  }
  // Placed far ahead, they sleep until the player nears them: a building rolls its items and
  // its fire when it first wakes.
  SleepFarContainers(eventBuildingCont, _eventBand);
}

// Extends a list of segments along z, from its ends outwards. The first call places one segment at
// z 0 and returns. After that a pass adds at most one segment, trying the far end first and the
// near end only when the far end needs nothing, so maxGenerationPerUpdate caps both directions
// together.
void WorldGenerator::GenerateProps(const PropsData& data, std::vector<PlacedSegment>& objectsList, bool generate,
                                   bool backGenerate, float yCorrect, const std::vector<const Template*>& templates) {
  auto place = [&](float z) {
    return PlacedSegment{GenerateRandomProps(data, z, generate, backGenerate, yCorrect, templates), Vector3(0.0f, 0.0f, z)};
  };
  if (objectsList.empty()) {
    objectsList.push_back(place(0.0f));
    return;
  }
  const float p = PlayerZ(), g = config.generateDistance, half = data.contBounds * 0.5f;
  for (int pass = 0; pass < data.maxGenerationPerUpdate; ++pass) {
    const PlacedSegment& last = objectsList.back();
    // A segment is added once the far edge of the last one is within generateDistance. With
    // contBounds 100, generateDistance 300 and the player at 0, a last segment at 200 ends at 250,
    // so one is placed at 300; that one ends at 350 and the next pass adds nothing.
    if (IsAwake(last) && p + g >= LiveZ(last) + half) {
      // The new segment is built before the list grows, so `last` is still valid when read.
      // Growing can move the entries, which is why each pass takes its references anew.
      objectsList.push_back(place(LiveZ(last) + data.contBounds));
      continue;
    }
    if (!backGenerate) return;
    const PlacedSegment& first = objectsList.front();
    // The mirror case behind the player. Inserting at the front keeps the list in ascending z,
    // which both this method and SleepFarContainers rely on.
    if (IsAwake(first) && p - g <= LiveZ(first) - half) objectsList.insert(objectsList.begin(), place(LiveZ(first) - data.contBounds));
  }
}

// Builds one segment: a container at z with the spawned props as its children. With generate false
// the container is returned empty, so the list still gets its entry and the spacing continues from
// it.
GameObject* WorldGenerator::GenerateRandomProps(const PropsData& data, float z, bool generate, bool backGenerate,
                                                float yCorrect, const std::vector<const Template*>& templates) {
  const Vector3 at(0.0f, 0.0f, z);
  GameObject* container = propsContainerTemplate ? engine::Instantiate(*propsContainerTemplate, at, kNoRotation)
                                                 : GameObject::Create("Props Container");
  if (!propsContainerTemplate) container->transform()->SetPosition(at);
  if (!generate) return container;
  const int count = MathExtra::IR2(data.minCount, data.maxCount + 1);
  // The count is split evenly between the two sides of the road. An odd count above 1 is rounded
  // down: 5 gives 2 on the left and 2 on the right. A count of 1 would give none, so a coin toss
  // picks its side.
  int negative = count / 2, positive = count / 2;
  if (count == 1) (MathExtra::BoolRandom() ? negative : positive) = 1;
  for (int slot = 0; slot < negative + positive; ++slot) {
    const float side = slot < negative ? -1.0f : 1.0f;
    // A chance of exactly 1 skips the roll and so draws no random number.
    if (data.spawnChance != 1.0f && !MathExtra::BoolRandom(data.spawnChance)) continue;
    // For the left side both limits change sign: 10 and 20 become a range between -10 and -20.
    const float x = engine::Random::Range(side * data.minSpawnX, side * data.maxSpawnX);
    // Slots are not spaced apart; each may land anywhere along the segment. A segment at z 200
    // with contBounds 100 covers 150 to 250.
    const float zSlot = engine::Random::Range(z - data.contBounds * 0.5f, z + data.contBounds * 0.5f);
    const Vector3 point(x, yCorrect, zSlot);
    if (!(backGenerate || zSlot > 0.0f) || !IsInView(point)) continue;
    SpawnObject(Pick(templates), *container, point, data);
  }
  return container;
}

// Places one prop under the container and returns null without a template. The y of `position` is
// an offset above the ground when groundHeight is set, otherwise the world height.
GameObject* WorldGenerator::SpawnObject(const Template* objectTemplate, GameObject& container, const Vector3& position,
                                        const PropsData& data) {
  if (!objectTemplate) return nullptr;
  float yaw = engine::Random::Range(data.minRotationY, data.maxRotationY);
  // Props on the left get the mirrored turn: limits 80 and 100 give -100 to -80 there. This second
  // draw replaces the first, so a left prop uses up one more random number than a right one.
  if (position.x < 0.0f) yaw = -engine::Random::Range(data.minRotationY, data.maxRotationY);
  Vector3 at = position;
  if (groundHeight) at.y += groundHeight(at.x, at.z);
  GameObject* placed =
      engine::Instantiate(*objectTemplate, at, engine::EulerToQuaternion({0.0f, yaw, 0.0f}), container.transform());
  // Only the height varies; width and depth keep the template's scale. Multipliers of 1 and 1 skip
  // the draw.
  if (data.minSizeMultiplier != 1.0f || data.maxSizeMultiplier != 1.0f) {
    Vector3 scale = placed->transform()->localScale();
    scale.y *= engine::Random::Range(data.minSizeMultiplier, data.maxSizeMultiplier);
    placed->transform()->SetLocalScale(scale);
  }
  if (auto* building = placed->GetComponent<Building>()) {
    if (groundHeight) {
      // The y offset is applied after Seat, and enemies are spawned only once the building has its
      // final position.
      building->Seat(groundHeight);
      placed->transform()->SetPosition(placed->transform()->position() + Vector3(0.0f, position.y, 0.0f));
    }
    // Building enemies are tracked in enemiesCont, apart from the building's own segment, with
    // their position at spawn as the recorded one.
    for (GameObject* enemy : building->SpawnEnemies()) enemiesCont.push_back({enemy, enemy->transform()->position()});
  }
  return placed;
}

// Keeps awake the entries within twice generateDistance of the player, widened by reach, and puts
// the others to sleep. With the player at 1000, generateDistance 300 and reach 0 the band is 400
// to 1600. The list must be sorted by recorded z, since the searches use that and not the live
// position.
void WorldGenerator::SleepFarContainers(std::vector<PlacedSegment>& list, Band& band, float reach) {
  const float p = PlayerZ(), g = config.generateDistance;
  const Band now{p - 2.0f * g - reach, p + 2.0f * g + reach};
  // The lists are ordered by z, so only the entries between the old and the new band's
  // edges change state: the step costs the same at 1 km and at 29 km.
  auto range = [&list](const Band& b) {
    // Gives a half-open index range; entries standing exactly on either edge of the band belong to
    // it.
    auto lo = std::lower_bound(list.begin(), list.end(), b.minZ, [](const PlacedSegment& s, float z) { return s.position.z < z; });
    auto hi = std::upper_bound(lo, list.end(), b.maxZ, [](float z, const PlacedSegment& s) { return z < s.position.z; });
    return std::pair{size_t(lo - list.begin()), size_t(hi - list.begin())};
  };
  // A band with minZ above maxZ has not been used yet and counts as an empty old range.
  const auto [oldLo, oldHi] = band.minZ <= band.maxZ ? range(band) : std::pair{size_t(0), size_t(0)};
  // Both ranges are looked up in the list as it is now. The band stores z values rather than
  // indexes because insertions at the front shift the indexes between calls.
  const auto [newLo, newHi] = range(now);
  auto set = [&list](size_t i, bool active) {
    if (GameObject* o = list[i].object.Get(); o && o->activeSelf() != active) o->SetActive(active);
  };
  // With old range 3 to 8 and new range 4 to 9, ends excluded, entry 3 is put to sleep and entry 8
  // woken; the ones between are not touched.
  for (size_t i = oldLo; i < oldHi; ++i)
    if (i < newLo || i >= newHi) set(i, false);
  for (size_t i = newLo; i < newHi; ++i)
    if (i < oldLo || i >= oldHi) set(i, true);
  // Entries placed out of reach of any band yet (the event buildings, far ahead) start asleep.
  if (band.minZ > band.maxZ)
    for (size_t i = 0; i < list.size(); ++i)
      if (i < newLo || i >= newHi) set(i, false);
  band = now;
}

// The list sizes count entries even if their object is gone, while the object counts add up the
// direct children of containers that still exist.
void WorldGenerator::DumpProps(nlohmann::json& j) const {
  auto objects = [](const std::vector<PlacedSegment>& list) {
    size_t n = 0;
    for (const PlacedSegment& s : list)
      if (const GameObject* o = s.object.Get()) n += o->transform()->children().size();
    return n;
  };
  size_t awake = 0;
  for (const auto* list : {&smallPropsCont, &bigPropsCont, &buildingCont, &eventBuildingCont})
    for (const PlacedSegment& s : *list) awake += IsAwake(s);
  j["props"] = {{"small", smallPropsCont.size()},
                {"big", bigPropsCont.size()},
                {"building", buildingCont.size()},
                {"enemy", enemiesCont.size()},
                {"enemySegments", enemySegments.size()},
                {"enemyObjects", objects(enemySegments)},
                {"smallObjects", objects(smallPropsCont)},
                {"bigObjects", objects(bigPropsCont)},
                {"buildingObjects", objects(buildingCont)},
                {"eventBuildings", eventBuildingCont.size()},
                {"awakeContainers", awake}};
}

// Replaces j with an array. Normal buildings are found as children of their segment containers,
// whereas an event building is itself the list entry; children without a Building component are
// left out.
void WorldGenerator::DumpBuildings(nlohmann::json& j) const {
  j = nlohmann::json::array();
  auto add = [&j](GameObject* o, bool event) {
    if (!o) return;
    if (auto* b = o->GetComponent<Building>())
      j.push_back({{"name", o->name},
                   {"z", o->transform()->position().z},
                   {"x", o->transform()->position().x},
                   {"items", b->itemsPlaced},
                   {"enemies", b->enemiesPlaced},
                   {"burning", b->burning},
                   {"event", event},
                   {"awake", o->activeInHierarchy()}});
  };
  for (const PlacedSegment& s : buildingCont)
    if (GameObject* c = s.object.Get())
      for (engine::Transform* child : c->transform()->children()) add(child->gameObject(), false);
  for (const PlacedSegment& s : eventBuildingCont) add(s.object.Get(), true);
}

}  // namespace game
