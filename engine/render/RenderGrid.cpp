#include "engine/render/RenderGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
struct Region;

// A group of renderers and the box that holds their world bounds (recomputed when dirty).
// Its renderers hang from it in a list through their entries, so a renderer moving from
// cell to cell (everything on the train, every frame it drives) allocates nothing.
struct Cell {
  Vector3 min{0.0f}, max{0.0f};
  bool dirty = true;
  RenderGrid::Entry* first = nullptr;
  size_t count = 0;
  Region* region = nullptr;
};

struct Region {
  Vector3 min{0.0f}, max{0.0f};
  bool dirty = true;
  size_t count = 0;
  std::unordered_map<int64_t, Cell> cells;
};
}  // namespace

// The first entry of a transform watches it for all the renderers on its object, which
// hang from it through `next`.
struct RenderGrid::Entry final : TransformWatcher {
  MeshRenderer* renderer = nullptr;
  Entry* next = nullptr;
  bool queued = false;  // on the moved list (the first entry only)
  Vector3 min{0.0f}, max{0.0f};  // world bounds
  uint64_t meshId = 0, meshVersion = 0;
  Cell* cell = nullptr;
  Entry* before = nullptr;  // neighbours in its cell's list
  Entry* after = nullptr;
  void TransformMoved(Transform&) override;
};

namespace {
using Entry = RenderGrid::Entry;

struct State {
  std::unordered_map<int64_t, Region> regions;
  Cell unplaced;  // no mesh: never drawn, not counted
  Cell loose;     // bounds too large or not finite for a cell: always looked at
  std::vector<Entry*> moved, draining;
  size_t placed = 0;
  uint64_t meshChanges = 0;  // Mesh::changeCount() when last looked
};

// Never freed: renderers of engines held in statics may leave after other statics are gone.
State& S() {
  static State* s = new State();
  return *s;
}

}  // namespace

void RenderGrid::Entry::TransformMoved(Transform&) {
  if (queued) return;
  queued = true;
  S().moved.push_back(this);
}

namespace {

int64_t Key(int a, int b) { return (static_cast<int64_t>(a) << 32) | static_cast<uint32_t>(b); }
int IndexOf(float v, float size) { return static_cast<int>(std::clamp(std::floor(v / size), -1.0e9f, 1.0e9f)); }

void Grow(Vector3& min, Vector3& max, const Vector3& lo, const Vector3& hi) {
  min = glm::min(min, lo);
  max = glm::max(max, hi);
}

void MarkDirty(Cell* c) {
  c->dirty = true;
  if (c->region) c->region->dirty = true;
}

void Detach(Entry& e) {
  Cell* c = e.cell;
  if (!c) return;
  (e.before ? e.before->after : c->first) = e.after;
  if (e.after) e.after->before = e.before;
  e.before = e.after = nullptr;
  --c->count;
  MarkDirty(c);
  if (c->region) --c->region->count;
  if (c != &S().unplaced) --S().placed;
  e.cell = nullptr;
}

void Insert(Entry& e, Cell* c) {
  e.cell = c;
  e.before = nullptr;
  e.after = c->first;
  if (c->first) c->first->before = &e;
  c->first = &e;
  ++c->count;
  if (c != &S().unplaced) ++S().placed;
  if (!c->region) return;
  Region& r = *c->region;
  if (c->count == 1) {
    c->min = e.min;
    c->max = e.max;
    c->dirty = false;
  } else if (!c->dirty) {
    Grow(c->min, c->max, e.min, e.max);
  }
  if (r.count++ == 0) {
    r.min = e.min;
    r.max = e.max;
    r.dirty = false;
  } else if (!r.dirty) {
    Grow(r.min, r.max, e.min, e.max);
  }
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Recomputes the entry's bounds from its mesh and transform and files it where they say.
void Place(Entry& e) {
  const MeshRenderer& r = *e.renderer;
  Cell* target = &S().unplaced;
  if (r.mesh && !r.mesh->indices.empty()) {
    r.mesh->KeepBounds();
    const Bounds b = r.mesh->bounds().Transformed(r.transform()->localToWorldMatrix());
    e.min = b.min();
    e.max = b.max();
    e.meshId = r.mesh->id();
    e.meshVersion = r.mesh->version();
    const float span = std::max(b.extents.x, b.extents.z);
    if (!Finite(e.min) || !Finite(e.max) || span > RenderGrid::kRegionSize) {
      target = &S().loose;
    } else {
      Region& region = S().regions[Key(IndexOf(b.center.x, RenderGrid::kRegionSize), IndexOf(b.center.z, RenderGrid::kRegionSize))];
      Cell& cell = region.cells[Key(IndexOf(b.center.x, RenderGrid::kCellSize), IndexOf(b.center.z, RenderGrid::kCellSize))];
      cell.region = &region;
      target = &cell;
    }
  } else {
    e.meshId = e.meshVersion = 0;
  }
  if (target == e.cell) {
    if (target->region) MarkDirty(target);
    return;
  }
  Detach(e);
  Insert(e, target);
}

void Recompute(Cell& c) {
  c.dirty = false;
  if (!c.first) return;
  c.min = c.first->min;
  c.max = c.first->max;
  for (const Entry* e = c.first; e; e = e->after) Grow(c.min, c.max, e->min, e->max);
}

void Recompute(Region& r) {
  r.dirty = false;
  bool first = true;
  for (auto& [key, c] : r.cells) {
    if (!c.first) continue;
    if (c.dirty) Recompute(c);
    if (first) {
      r.min = c.min;
      r.max = c.max;
      first = false;
    } else {
      Grow(r.min, r.max, c.min, c.max);
    }
  }
}

// Wholly outside one of the planes, seen from the camera. The margin covers the rounding
// of world bounds far from the origin against the camera-relative bounds the module tests.
bool Outside(const std::array<Vector4, 6>& planes, const Vector3& camera, const Vector3& min, const Vector3& max) {
  const Vector3 center = (min + max) * 0.5f - camera;
  const Vector3 far = glm::max(glm::abs(min), glm::abs(max));
  const float margin = 1e-4f + 1e-5f * std::max({far.x, far.y, far.z});
  const Vector3 extents = (max - min) * 0.5f + Vector3(margin);
  for (const Vector4& p : planes) {
    const Vector3 n(p);
    if (glm::dot(n, center) + p.w < -glm::dot(extents, glm::abs(n))) return true;
  }
  return false;
}
}  // namespace

void RenderGrid::Add(MeshRenderer* r) {
  if (r->_gridEntry) return;
  Transform* t = r->transform();
  auto* e = new Entry();
  e->renderer = r;
  if (auto* first = dynamic_cast<Entry*>(t->watcher())) {
    e->next = first->next;
    first->next = e;
  } else {
    t->SetWatcher(e);
  }
  r->_gridEntry = e;
  Place(*e);
}

void RenderGrid::Remove(MeshRenderer* r) {
  Entry* e = r->_gridEntry;
  if (!e) return;
  Detach(*e);
  Transform* t = r->transform();
  auto* first = dynamic_cast<Entry*>(t->watcher());
  if (first == e) {
    // The next renderer on the object takes over the watch (and the place on the list).
    Entry* heir = e->next;
    t->SetWatcher(heir);
    if (e->queued) {
      auto& moved = S().moved;
      if (heir) {
        std::replace(moved.begin(), moved.end(), e, heir);
        heir->queued = true;
      } else {
        std::erase(moved, e);
      }
    }
  } else {
    for (Entry* p = first; p; p = p->next)
      if (p->next == e) {
        p->next = e->next;
        break;
      }
  }
  delete e;
  r->_gridEntry = nullptr;
}

int RenderGrid::Gather(const std::array<Vector4, 6>& planes, const Vector3& camera, std::vector<MeshRenderer*>& out) {
  State& s = S();
  // An edited mesh may belong to renderers anywhere: all bounds are made again (meshes are
  // built when content loads, rarely later).
  if (s.meshChanges != Mesh::changeCount()) {
    s.meshChanges = Mesh::changeCount();
    std::vector<Entry*> all;
    all.reserve(s.placed);
    for (auto& [rk, region] : s.regions)
      for (auto& [ck, cell] : region.cells)
        for (Entry* e = cell.first; e; e = e->after) all.push_back(e);
    for (Entry* e = s.loose.first; e; e = e->after) all.push_back(e);
    for (Entry* e : all) Place(*e);
  }
  s.draining.swap(s.moved);
  for (Entry* first : s.draining) {
    first->queued = false;
    for (Entry* e = first; e; e = e->next) Place(*e);
  }
  s.draining.clear();
  // Renderers that got a mesh since.
  for (Entry *e = s.unplaced.first, *after = nullptr; e; e = after) {
    after = e->after;  // placing it takes it off this list
    if (e->renderer->mesh && !e->renderer->mesh->indices.empty()) Place(*e);
  }
  for (Entry* e = s.loose.first; e; e = e->after) out.push_back(e->renderer);
  size_t skipped = 0;
  for (auto& [rk, region] : s.regions) {
    if (region.count == 0) continue;
    if (region.dirty) Recompute(region);
    if (Outside(planes, camera, region.min, region.max)) {
      skipped += region.count;
      continue;
    }
    for (auto& [ck, cell] : region.cells) {
      if (!cell.first) continue;
      if (cell.dirty) Recompute(cell);
      if (Outside(planes, camera, cell.min, cell.max)) {
        skipped += cell.count;
        continue;
      }
      for (Entry* e = cell.first; e; e = e->after) out.push_back(e->renderer);
    }
  }
  return static_cast<int>(skipped);
}

void RenderGrid::MeshChanged(MeshRenderer* r) {
  if (r->_gridEntry) Place(*r->_gridEntry);
}

bool RenderGrid::Current(const MeshRenderer* r) {
  const Entry* e = r->_gridEntry;
  if (!e) return false;
  if (!r->mesh) return e->meshId == 0;
  return e->meshId == r->mesh->id() && e->meshVersion == r->mesh->version();
}

bool RenderGrid::SurelyOutside(const MeshRenderer* r, const std::array<Vector4, 6>& planes, const Vector3& camera) {
  const Entry* e = r->_gridEntry;
  return e && e->cell && e->cell != &S().unplaced && Outside(planes, camera, e->min, e->max);
}

}  // namespace engine
