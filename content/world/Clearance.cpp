#include "content/world/Clearance.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "content/config/LineContent.h"
#include "content/world/Ground.h"
#include "engine/core/StateDump.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/Player.h"
#include "game/world/Building.h"
#include "game/world/WorldGenerator.h"

namespace content {
using engine::GameObject;
using engine::Vector3;

namespace {
LineClearance g_clearance;

// How far a prop reaches across the ground: most of the half-width of its drawn box (a
// tree's crown may brush a roof; its trunk may not stand in a room), at most a few metres.
float ReachOf(GameObject& prop) {
  float r = 0.0f;
  for (engine::MeshRenderer* m : prop.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = m->worldBounds();
    const Vector3 d = glm::abs(b.center - prop.transform()->position()) + b.extents;
    r = std::max({r, d.x, d.z});
  }
  return std::min(0.6f * r, 2.5f);
}
}  // namespace

bool LineClearance::InBand(float x) const {
  const float ax = std::abs(x);
  return bandFar > bandNear && ax >= bandNear && ax < bandFar;
}

LineClearance ClearanceFor(const game::WorldGeneratorConfig& world, const LineContentConfig& line) {
  LineClearance c;
  const game::BuildingsData& b = world.buildings;
  if (!line.buildings.empty() && b.maxSpawnX > 0.0f) {
    c.bandNear = std::max(0.0f, std::min(b.minSpawnX, b.maxSpawnX) - kBuildingReach);
    c.bandFar = std::max(b.minSpawnX, b.maxSpawnX) + kBuildingReach;
  }
  for (const EventBuildingEntry& e : line.eventBuildings)
    if (!e.templates.empty()) c.lots.push_back({e.x, e.distanceMeter, kEventLotRadius});
  return c;
}

void SetLineClearance(LineClearance c) { g_clearance = std::move(c); }
const LineClearance& CurrentLineClearance() { return g_clearance; }

// --- the props ---------------------------------------------------------------------------

SceneryClearance::Footprint SceneryClearance::FootprintOf(GameObject& building) {
  Footprint f;
  const engine::Transform* t = building.transform();
  engine::Bounds local{};
  if (auto* r = building.GetComponent<engine::MeshRenderer>(); r && r->mesh) local = r->mesh->bounds();
  f.toLocal = t->worldToLocalMatrix();
  f.min = local.min();
  f.max = local.max();
  const engine::Bounds world = local.Transformed(t->localToWorldMatrix());
  f.zMin = world.min().z;
  f.zMax = world.max().z;
  return f;
}

bool SceneryClearance::Inside(const Footprint& f, const Vector3& at, float radius) {
  if (at.z < f.zMin - radius || at.z > f.zMax + radius) return false;
  // The building may be scaled (its size multiplier): measure the reach in its own units.
  const Vector3 p = Vector3(f.toLocal * engine::Vector4(at, 1.0f));
  const Vector3 q = Vector3(f.toLocal * engine::Vector4(at + Vector3(radius, 0.0f, 0.0f), 1.0f));
  const float r = glm::length(q - p);
  return p.x > f.min.x - r && p.x < f.max.x + r && p.z > f.min.z - r && p.z < f.max.z + r;
}

void SceneryClearance::Awake() {
  engine::StateDump::Register("clearance", [this](nlohmann::json& j) {
    j = {{"footprints", _footprints.size()}, {"cleared", cleared}};
  });
}

void SceneryClearance::OnDestroy() { engine::StateDump::Unregister("clearance"); }

bool SceneryClearance::Seen(uint64_t id) {
  auto it = std::lower_bound(_seen.begin(), _seen.end(), id);
  if (it != _seen.end() && *it == id) return true;
  _seen.insert(it, id);
  return false;
}

void SceneryClearance::LateUpdate() {
  game::WorldGenerator* w = world.Get();
  if (!w) return;
  const size_t now[4] = {w->buildingCont.size(), w->eventBuildingCont.size(), w->smallPropsCont.size(),
                         w->bigPropsCont.size()};
  if (std::equal(now, now + 4, _sizes)) return;
  std::copy(now, now + 4, _sizes);
  Look();
}

void SceneryClearance::Look() {
  game::WorldGenerator& w = *world.Get();
  // Only what stands near the player can be new (the event buildings, placed far ahead at
  // once, are few): the lists are ordered by z, so the look is the same at 1 km and at 29 km.
  const float p = game::Player::instance ? game::Player::instance->position().z : 0.0f;
  const float reach = 2.0f * w.config.generateDistance + 200.0f;
  auto window = [p, reach](std::vector<game::PlacedSegment>& list) {
    auto lo = std::lower_bound(list.begin(), list.end(), p - reach,
                               [](const game::PlacedSegment& s, float z) { return s.position.z < z; });
    auto hi = std::upper_bound(lo, list.end(), p + reach, [](float z, const game::PlacedSegment& s) { return z < s.position.z; });
    return std::pair{lo, hi};
  };
  // New buildings: each line-building container's children, and each event building.
  const size_t before = _footprints.size();
  auto addBuilding = [this](GameObject* o) {
    if (o && o->GetComponent<game::Building>() && !Seen(o->InstanceId())) _footprints.push_back(FootprintOf(*o));
  };
  for (auto [it, end] = window(w.buildingCont); it != end; ++it)
    if (GameObject* c = it->object.Get(); c && !Seen(c->InstanceId()))
      for (engine::Transform* child : c->transform()->children()) addBuilding(child->gameObject());
  for (const game::PlacedSegment& s : w.eventBuildingCont) addBuilding(s.object.Get());

  const float fenceX = FenceX();
  const float span = w.config.saveZoneBounds;
  auto clear = [&](GameObject& prop, size_t firstFootprint, bool fences) {
    if (!prop.activeSelf()) return;
    const Vector3 at = prop.transform()->position();
    const float radius = ReachOf(prop);
    bool off = false;
    for (size_t i = firstFootprint; i < _footprints.size() && !off; ++i) off = Inside(_footprints[i], at, radius);
    // A baked fence runs along this side of the ground here.
    if (!off && fences && std::abs(std::abs(at.x) - fenceX) < radius + 0.3f) {
      const float centre = std::round(at.z / kGroundLength) * kGroundLength;
      const int sides = FenceSides(GroundKindAt(centre, span, LineSeed()));
      off = (sides & (at.x < 0.0f ? 1 : 2)) != 0 && std::abs(at.z - centre) < kGroundLength * 0.5f - 10.0f;
    }
    if (off) {
      prop.SetActive(false);
      ++cleared;
    }
  };
  for (std::vector<game::PlacedSegment>* list : {&w.smallPropsCont, &w.bigPropsCont})
    for (auto [it, end] = window(*list); it != end; ++it) {
      GameObject* c = it->object.Get();
      if (!c) continue;
      // A container met for the first time meets every footprint and the fences; one met
      // before only the new footprints.
      const bool known = Seen(c->InstanceId());
      if (known && before == _footprints.size()) continue;
      for (engine::Transform* child : c->transform()->children()) clear(*child->gameObject(), known ? before : 0, !known);
    }
}

}  // namespace content
