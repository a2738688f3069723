#include "engine/nav/NavMeshModule.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <map>
#include <memory_resource>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/nav/TileBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

const Engine* g_engine = nullptr;
NavMeshModule* g_module = nullptr;
bool g_valid = false;

using TileKey = std::pair<int, int>;

// The triangles of one source, in world space, and their bounds.
struct SourceEntry {
  uint32_t id = 0;
  NavMeshSource* source = nullptr;
  Matrix4 pose{1.0f};
  std::vector<float> verts;
  std::vector<int> tris;
  Vector3 bmin{0.0f}, bmax{0.0f};
};

struct LinkEntry {
  OffMeshLink* link = nullptr;
  Matrix4 pose{1.0f};
  // The fields as read, to notice edits.
  Vector3 startPoint{0.0f}, endPoint{0.0f};
  bool bidirectional = true;
  float radius = 0.0f;
  TileLink data;

  bool Changed() const {
    return link->transform()->localToWorldMatrix() != pose || link->startPoint != startPoint ||
           link->endPoint != endPoint || link->bidirectional != bidirectional || link->radius != radius;
  }
};

struct TileRecord {
  dtTileRef ref = 0;
  uint32_t version = 1;     // bumped whenever what it is built from changes
  uint32_t builtVersion = 0;  // the version the mesh holds (0: never built)
  bool pending = false;     // a build is under way
  bool present() const { return builtVersion != 0; }
  bool stale() const { return builtVersion != version; }
};

// A tile build handed out. Jobs are kept and used again, with their buffers' storage, so
// a build allocates nothing on the main thread once the pool has grown to what is in flight.
struct Job {
  TileKey key;
  uint32_t version = 0;
  int64_t dueFrame = 0;
  TileInput input;
  TileOutput output;
  std::atomic<bool> done{false};
};

// First in, first out, in a buffer that only grows (to the most ever waiting).
class JobQueue {
 public:
  bool empty() const { return _count == 0; }
  size_t size() const { return _count; }
  Job* front() const { return _buf[_head]; }
  void push_back(Job* j) {
    if (_count == _buf.size()) {
      std::vector<Job*> grown(std::max<size_t>(16, _buf.size() * 2));
      for (size_t i = 0; i < _count; ++i) grown[i] = _buf[(_head + i) % _buf.size()];
      _buf.swap(grown);
      _head = 0;
    }
    _buf[(_head + _count++) % _buf.size()] = j;
  }
  Job* pop_front() {
    Job* j = _buf[_head];
    _head = (_head + 1) % _buf.size();
    --_count;
    return j;
  }

 private:
  std::vector<Job*> _buf;
  size_t _head = 0, _count = 0;
};

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The sources are filed by squares of this many tiles a side, so finding what reaches a
// tile looks at the few sources near it, not at all of them.
constexpr int kIndexCell = 8;  // [Units: tiles]

void AppendBox(SourceEntry& e, const Matrix4& m, const Vector3& center, const Vector3& size) {
  const int base = int(e.verts.size() / 3);
  const Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 local = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    const Vector3 w = Vector3(m * Vector4(local, 1.0f));
    e.verts.insert(e.verts.end(), {w.x, w.y, w.z});
  }
  // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2. Every face is wound
  // with its front outwards (cross(b - a, c - a)), so only the top is a floor.
  static const int kFaces[12][3] = {{0, 1, 5}, {0, 5, 4}, {2, 7, 3}, {2, 6, 7}, {0, 4, 6}, {0, 6, 2},
                                    {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
  for (const auto& f : kFaces)
    for (int k : f) e.tris.push_back(base + k);
}

// Triangles keep their winding: the side whose normal is cross(b - a, c - a) is the
// front, as for drawn meshes, and a front facing up is a floor.
void AppendMesh(SourceEntry& e, const Matrix4& m, const CollisionMesh& mesh) {
  const int base = int(e.verts.size() / 3);
  for (const Vector3& v : mesh.vertices) {
    const Vector3 w = Vector3(m * Vector4(v, 1.0f));
    e.verts.insert(e.verts.end(), {w.x, w.y, w.z});
  }
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (size_t k = 0; k < 3; ++k) e.tris.push_back(base + int(mesh.indices[t + k]));
}

void ReadSource(SourceEntry& e) {
  e.verts.clear();
  e.tris.clear();
  GameObject* root = e.source->gameObject();
  e.pose = root->transform()->localToWorldMatrix();
  // A moving source is read again every frame it moves: the buffer is kept.
  thread_local std::vector<Collider*> colliders;
  root->GetComponentsInChildren(colliders);
  for (Collider* c : colliders) {
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidBody()) continue;
    const Matrix4& m = c->transform()->localToWorldMatrix();
    const ColliderShape s = c->Shape();
    switch (s.kind) {
      case ColliderShape::Kind::Mesh:
        if (s.mesh) AppendMesh(e, m, *s.mesh);
        break;
      case ColliderShape::Kind::Box:
        AppendBox(e, m, s.center, s.size);
        break;
      case ColliderShape::Kind::Sphere:
        AppendBox(e, m, s.center, Vector3(s.radius * 2.0f));
        break;
      case ColliderShape::Kind::Capsule: {
        Vector3 size(s.radius * 2.0f);
        size[s.direction] = std::max(s.height, s.radius * 2.0f);
        AppendBox(e, m, s.center, size);
        break;
      }
    }
  }
  e.bmin = Vector3(1e30f);
  e.bmax = Vector3(-1e30f);
  for (size_t i = 0; i + 2 < e.verts.size(); i += 3) {
    const Vector3 v(e.verts[i], e.verts[i + 1], e.verts[i + 2]);
    e.bmin = glm::min(e.bmin, v);
    e.bmax = glm::max(e.bmax, v);
  }
}

void ReadLink(LinkEntry& e) {
  Transform* t = e.link->transform();
  e.pose = t->localToWorldMatrix();
  e.startPoint = e.link->startPoint;
  e.endPoint = e.link->endPoint;
  e.bidirectional = e.link->bidirectional;
  e.radius = e.link->radius;
  e.data.start = t->TransformPoint(e.link->startPoint);
  e.data.end = t->TransformPoint(e.link->endPoint);
  e.data.radius = std::max(0.05f, e.link->radius);
  e.data.bidirectional = e.link->bidirectional;
}

float DistanceToTile(const NavMeshSettings& s, int tx, int tz, const Vector3& p) {
  float bmin[3], bmax[3];
  TileBounds(s, tx, tz, bmin, bmax);
  const float dx = std::max({bmin[0] - p.x, 0.0f, p.x - bmax[0]});
  const float dz = std::max({bmin[2] - p.z, 0.0f, p.z - bmax[2]});
  return std::sqrt(dx * dx + dz * dz);
}

// The four built-in avoidance settings of DetourCrowd's samples, from cheapest to best.
void SetAvoidanceQualities(dtCrowd& crowd) {
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
  const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    p.velBias = 0.5f;
    p.adaptiveDivs = divs[i];
    p.adaptiveRings = rings[i];
    p.adaptiveDepth = depth[i];
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

Vector3 V(const float* f) { return Vector3(f[0], f[1], f[2]); }

// How far a target may move between two requests and still only slide the path's end.
constexpr float kSlideTarget = 2.0f;  // [wu]

}  // namespace

struct NavMeshModule::Impl {
  const NavMeshSettings& s;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;

  uint32_t nextId = 1;
  std::map<uint32_t, SourceEntry> sources;
  // Index cell -> the sources with triangles whose bounds (and the tile border) reach into
  // it, by ascending id (the order Gather reads them in).
  std::map<TileKey, std::vector<SourceEntry*>> sourceCells;
  std::map<uint32_t, LinkEntry> links;
  // The tiles' nodes come from a pool that keeps what it frees: tiles come and go as the
  // focus moves, and the map then allocates nothing.
  std::pmr::unsynchronized_pool_resource tilePool;
  std::pmr::map<TileKey, TileRecord> tiles{&tilePool};
  std::vector<NavAgent*> agents;

  Vector3 focus{0.0f};
  bool focusSet = false;
  int64_t frame = 0;
  int pending = 0;  // wanted and not built, at the last stream pass
  int64_t built = 0;  // tile builds that joined the mesh so far

  // The workers and the builds under way, in the order they were handed out.
  JobQueue inFlight;
  std::vector<std::thread> workers;
  std::mutex mutex;
  std::condition_variable wake, finished;
  JobQueue queue;  // handed out, not yet taken by a worker (guarded by mutex)
  bool stopping = false;
  std::vector<std::unique_ptr<Job>> jobs;  // every job made
  std::vector<Job*> freeJobs;

  // Reused every frame.
  std::vector<std::pair<float, TileKey>> wanted;
  std::vector<int> remap;  // Gather's source vertex -> tile vertex

  explicit Impl(const NavMeshSettings& settings) : s(settings) {
    mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = params.tileHeight = s.tileWidth();
    params.maxTiles = 1024;  // 10 bits of a polygon reference
    params.maxPolys = 4096;  // the other 12
    mesh->init(&params);
    query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
    crowd = dtAllocCrowd();
    crowd->init(s.maxAgents, s.maxAgentRadius, mesh);
    SetAvoidanceQualities(*crowd);
    if (s.worker)
      for (int i = 0; i < std::max(1, s.workerThreads); ++i) workers.emplace_back([this] { Work(); });
  }

  ~Impl() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& w : workers) w.join();
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  void Work() {
    for (;;) {
      Job* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        job = queue.pop_front();
      }
      job->output = BuildTile(s, job->input);
      {
        std::lock_guard<std::mutex> lock(mutex);
        job->done = true;
      }
      finished.notify_all();
    }
  }

  void Wait(Job& job) {
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [&job] { return job.done.load(); });
  }

  Job* NewJob() {
    if (freeJobs.empty()) {
      jobs.push_back(std::make_unique<Job>());
      freeJobs.reserve(jobs.size());
      return jobs.back().get();
    }
    Job* j = freeJobs.back();
    freeJobs.pop_back();
    return j;
  }
  void Recycle(Job* j) {
    j->input.verts.clear();
    j->input.tris.clear();
    j->input.links.clear();
    j->output = TileOutput{};
    j->done = false;
    freeJobs.push_back(j);
  }

  // --- geometry changes ---
  // The tiles whose area or border the box reaches.
  void TileRange(const Vector3& bmin, const Vector3& bmax, int& x0, int& x1, int& z0, int& z1) const {
    const float w = s.tileWidth(), border = TileBorder(s);
    x0 = int(std::floor((bmin.x - border) / w)), x1 = int(std::floor((bmax.x + border) / w));
    z0 = int(std::floor((bmin.z - border) / w)), z1 = int(std::floor((bmax.z + border) / w));
  }

  void File(SourceEntry& e, bool add) {
    if (e.tris.empty()) return;
    int x0, x1, z0, z1;
    TileRange(e.bmin, e.bmax, x0, x1, z0, z1);
    for (int cz = FloorDiv(z0, kIndexCell); cz <= FloorDiv(z1, kIndexCell); ++cz)
      for (int cx = FloorDiv(x0, kIndexCell); cx <= FloorDiv(x1, kIndexCell); ++cx) {
        std::vector<SourceEntry*>& v = sourceCells[{cx, cz}];
        auto at = std::lower_bound(v.begin(), v.end(), &e,
                                   [](const SourceEntry* a, const SourceEntry* b) { return a->id < b->id; });
        if (add) {
          if (at == v.end() || *at != &e) v.insert(at, &e);
        } else if (at != v.end() && *at == &e) {
          v.erase(at);
          if (v.empty()) sourceCells.erase({cx, cz});
        }
      }
  }

  // The sources filed in the index cell of tile (tx, tz), or nullptr.
  const std::vector<SourceEntry*>* SourcesNear(int tx, int tz) const {
    auto it = sourceCells.find({FloorDiv(tx, kIndexCell), FloorDiv(tz, kIndexCell)});
    return it == sourceCells.end() ? nullptr : &it->second;
  }

  void Touch(const Vector3& bmin, const Vector3& bmax) {
    int x0, x1, z0, z1;
    TileRange(bmin, bmax, x0, x1, z0, z1);
    for (auto& [key, rec] : tiles)
      if (key.first >= x0 && key.first <= x1 && key.second >= z0 && key.second <= z1) ++rec.version;
  }
  void TouchSource(const SourceEntry& e) {
    if (!e.tris.empty()) Touch(e.bmin, e.bmax);
  }
  void TouchLink(const LinkEntry& e) { Touch(e.data.start, e.data.start); }

  // Sources whose object moved and links that moved or were edited are read again.
  void CheckMoved() {
    for (auto& [id, e] : sources) {
      if (e.source->transform()->localToWorldMatrix() == e.pose) continue;
      TouchSource(e);
      File(e, false);
      ReadSource(e);
      File(e, true);
      TouchSource(e);
    }
    for (auto& [id, e] : links) {
      if (!e.Changed()) continue;
      TouchLink(e);
      ReadLink(e);
      TouchLink(e);
    }
  }

  bool TileHasGeometry(int tx, int tz) const {
    float bmin[3], bmax[3];
    TileBounds(s, tx, tz, bmin, bmax);
    const float b = TileBorder(s);
    const std::vector<SourceEntry*>* near = SourcesNear(tx, tz);
    if (!near) return false;
    for (const SourceEntry* e : *near)
      if (e->bmax.x >= bmin[0] - b && e->bmin.x <= bmax[0] + b && e->bmax.z >= bmin[2] - b && e->bmin.z <= bmax[2] + b)
        return true;
    return false;
  }

  // Whether the mesh at `p` is streamed out: its tile has ground to build from but is not
  // in the mesh (too far from the focus). Queries there answer "no mesh" rather than the
  // nearest loaded edge, or an agent left behind would be warped along after the player
  // tile by tile.
  bool StreamedOut(const Vector3& p) const {
    const float w = s.tileWidth();
    const TileKey key{int(std::floor(p.x / w)), int(std::floor(p.z / w))};
    auto it = tiles.find(key);
    if (it != tiles.end() && it->second.present()) return false;
    return TileHasGeometry(key.first, key.second);
  }

  // Agents standing where a tile was just removed leave the crowd (DetourCrowd would move
  // them onto a neighbouring tile's edge).
  void DropStreamedOutAgents() {
    for (NavAgent* a : agents)
      if (a->_crowdIndex >= 0 && StreamedOut(V(crowd->getAgent(a->_crowdIndex)->npos))) Detach(*a);
  }

  // --- streaming ---
  void RemoveTile(TileRecord& rec) {
    if (rec.ref) mesh->removeTile(rec.ref, nullptr, nullptr);
    rec.ref = 0;
  }

  void Stream(int budget) {
    // A scene with nothing to build from and nothing built has nothing to stream: no walk
    // of the candidate tiles around the focus (every frame of every scene without ground).
    if (sources.empty() && tiles.empty()) {
      pending = 0;
      return;
    }
    // 1. removals
    bool removed = false;
    for (auto it = tiles.begin(); it != tiles.end();) {
      if (!it->second.pending && DistanceToTile(s, it->first.first, it->first.second, focus) > s.unloadDistance) {
        RemoveTile(it->second);
        it = tiles.erase(it);
        removed = true;
      } else {
        ++it;
      }
    }
    if (removed) DropStreamedOutAgents();
    // 2. wanted tiles: near enough, with something to build from, not built as they are now
    wanted.clear();
    const float w = s.tileWidth();
    const int r = int(std::ceil(s.loadDistance / w)) + 1;
    const int cx = int(std::floor(focus.x / w)), cz = int(std::floor(focus.z / w));
    for (int tz = cz - r; tz <= cz + r; ++tz)
      for (int tx = cx - r; tx <= cx + r; ++tx) {
        const float d = DistanceToTile(s, tx, tz, focus);
        if (d > s.loadDistance) continue;
        auto it = tiles.find({tx, tz});
        if (it != tiles.end() && (it->second.pending || !it->second.stale())) continue;
        if (it == tiles.end() && !TileHasGeometry(tx, tz)) continue;
        wanted.push_back({d, {tx, tz}});
      }
    // Built tiles between the two distances whose sources changed are rebuilt too.
    for (auto& [key, rec] : tiles)
      if (rec.present() && rec.stale() && !rec.pending) {
        const float d = DistanceToTile(s, key.first, key.second, focus);
        if (d > s.loadDistance) wanted.push_back({d, key});
      }
    std::sort(wanted.begin(), wanted.end());
    pending = int(wanted.size());
    for (auto& [key, rec] : tiles)
      if (rec.pending) ++pending;
    // 3. hand out the nearest
    for (size_t i = 0; i < wanted.size() && budget > 0; ++i, --budget) Submit(wanted[i].second);
  }

  void Submit(const TileKey& key) {
    TileRecord& rec = tiles[key];
    rec.pending = true;
    Job* job = NewJob();
    job->key = key;
    job->version = rec.version;
    job->dueFrame = frame + s.buildLatencyFrames;
    Gather(key.first, key.second, job->input, remap);
    inFlight.push_back(job);
    if (!workers.empty()) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(job);
      }
      wake.notify_one();
    } else {
      job->output = BuildTile(s, job->input);
      job->done = true;
    }
  }

  // The triangles of every source that reach into the tile or its border, and the links
  // that start in it.
  void Gather(int tx, int tz, TileInput& in, std::vector<int>& remap) const {
    in.tx = tx;
    in.tz = tz;
    float bmin[3], bmax[3];
    TileBounds(s, tx, tz, bmin, bmax);
    const float b = TileBorder(s);
    const float x0 = bmin[0] - b, x1 = bmax[0] + b, z0 = bmin[2] - b, z1 = bmax[2] + b;
    float minY = 1e30f, maxY = -1e30f;
    static const std::vector<SourceEntry*> kNone;
    const std::vector<SourceEntry*>* near = SourcesNear(tx, tz);
    for (const SourceEntry* entry : near ? *near : kNone) {
      const SourceEntry& e = *entry;
      if (e.bmax.x < x0 || e.bmin.x > x1 || e.bmax.z < z0 || e.bmin.z > z1) continue;
      bool filled = false;  // remap: source vertex -> tile vertex, filled on demand
      for (size_t t = 0; t + 2 < e.tris.size(); t += 3) {
        const float* p[3] = {&e.verts[size_t(e.tris[t]) * 3], &e.verts[size_t(e.tris[t + 1]) * 3],
                             &e.verts[size_t(e.tris[t + 2]) * 3]};
        const float tx0 = std::min({p[0][0], p[1][0], p[2][0]}), tx1 = std::max({p[0][0], p[1][0], p[2][0]});
        const float tz0 = std::min({p[0][2], p[1][2], p[2][2]}), tz1 = std::max({p[0][2], p[1][2], p[2][2]});
        if (tx1 < x0 || tx0 > x1 || tz1 < z0 || tz0 > z1) continue;
        if (!filled) remap.assign(e.verts.size() / 3, -1), filled = true;
        for (int k = 0; k < 3; ++k) {
          const int src = e.tris[t + size_t(k)];
          if (remap[size_t(src)] < 0) {
            remap[size_t(src)] = int(in.verts.size() / 3);
            in.verts.insert(in.verts.end(), {p[k][0], p[k][1], p[k][2]});
          }
          in.tris.push_back(remap[size_t(src)]);
          minY = std::min(minY, p[k][1]);
          maxY = std::max(maxY, p[k][1]);
        }
      }
    }
    for (const auto& [id, e] : links) {
      const Vector3& a = e.data.start;
      if (a.x < bmin[0] || a.x >= bmax[0] || a.z < bmin[2] || a.z >= bmax[2]) continue;
      in.links.push_back(e.data);
      in.links.back().userId = id;
      minY = std::min({minY, a.y - 1.0f, e.data.end.y - 1.0f});
      maxY = std::max({maxY, a.y + 1.0f, e.data.end.y + 1.0f});
    }
    in.minY = minY - 1.0f;
    in.maxY = maxY + s.agentHeight;
  }

  // Builds due by this frame join the mesh, in the order they were handed out.
  void Integrate(bool all) {
    while (!inFlight.empty() && (all || inFlight.front()->dueFrame <= frame)) {
      Job* job = inFlight.pop_front();
      if (!job->done) Wait(*job);
      Join(*job);
      Recycle(job);
    }
  }

  // A finished build joins the mesh, unless its tile left or changed meanwhile.
  void Join(Job& job) {
    auto it = tiles.find(job.key);
    if (it == tiles.end()) return;  // removed meanwhile
    TileRecord& rec = it->second;
    rec.pending = false;
    if (rec.version != job.version) return;  // its sources changed: built again later
    RemoveTile(rec);
    rec.builtVersion = rec.version;
    ++built;
    if (job.output.data) {
      dtTileRef ref = 0;
      if (dtStatusSucceed(mesh->addTile(job.output.data.get(), job.output.size, DT_TILE_FREE_DATA, 0, &ref))) {
        job.output.data.release();  // the mesh owns it now
        rec.ref = ref;
      }
    }
  }

  int TileCount() const {
    int n = 0;
    for (const auto& [key, rec] : tiles)
      if (rec.ref) ++n;
    return n;
  }

  // --- agents ---
  dtCrowdAgentParams Params(const NavAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, s.maxAgentRadius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance) {
      p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
      p.obstacleAvoidanceType = static_cast<unsigned char>(int(a.obstacleAvoidanceType) - 1);
    }
    p.queryFilterType = 0;
    return p;
  }

  // Lands the agent on the mesh near `at` (within the given half extents); true on success.
  bool Place(NavAgent& a, const Vector3& at, const Vector3& extents) {
    if (StreamedOut(at)) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const float p[3] = {at.x, at.y, at.z}, ext[3] = {extents.x, extents.y, extents.z};
    if (dtStatusFailed(query->findNearestPoly(p, ext, &filter, &ref, nearest)) || !ref) return false;
    if (std::abs(nearest[0] - at.x) > extents.x || std::abs(nearest[1] - at.y) > extents.y ||
        std::abs(nearest[2] - at.z) > extents.z)
      return false;
    const dtCrowdAgentParams params = Params(a);
    const int idx = crowd->addAgent(nearest, &params);
    if (idx < 0) return false;
    a._crowdIndex = idx;
    a.transform()->SetPosition(V(nearest) + Vector3(0, a.baseOffset, 0));
    if (a._hasDestination) RequestTarget(a);
    return true;
  }

  Vector3 LandingExtents(const NavAgent& a) const {
    const float r = std::max(1.0f, a.radius * 2.0f);
    return Vector3(r, std::max(a.height, 1.5f), r);
  }

  void Detach(NavAgent& a) {
    if (a._crowdIndex >= 0) crowd->removeAgent(a._crowdIndex);
    a._crowdIndex = -1;
  }

  bool RequestTarget(NavAgent& a) {
    if (a._crowdIndex < 0) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const float p[3] = {a._destination.x, a._destination.y, a._destination.z};
    const float ext[3] = {4.0f, 8.0f, 4.0f};
    if (dtStatusFailed(query->findNearestPoly(p, ext, &filter, &ref, nearest)) || !ref) return false;
    // A target that moved a little (a chased player, set again every step) slides the end
    // of the path along the mesh instead of planning it again: the same path at a fraction
    // of the cost. A path still being planned, or a long move, is planned afresh.
    dtCrowdAgent* ag = crowd->getEditableAgent(a._crowdIndex);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan && ag->corridor.getPathCount() > 0 &&
        dtVdist(ag->targetPos, nearest) < kSlideTarget && ag->corridor.moveTargetPosition(nearest, query, &filter)) {
      dtVcopy(ag->targetPos, ag->corridor.getTarget());
      ag->targetRef = ag->corridor.getLastPoly();
      // Slid short of the point (something in the way): plan properly.
      if (dtVdist2DSqr(ag->targetPos, nearest) < 0.01f) return true;
    }
    return crowd->requestMoveTarget(a._crowdIndex, ref, nearest);
  }

  // Before the crowd moves: the speed for the stop (stopping distance, braking) and the
  // off-mesh polygon the path turns into next.
  void Prepare(NavAgent& a) {
    const dtCrowdAgent* ag = crowd->getAgent(a._crowdIndex);
    float remaining = 0.0f;
    bool endInSight = false;
    if (ag->ncorners > 0) {
      Vector3 prev = V(ag->npos);
      for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 c = V(&ag->cornerVerts[i * 3]);
        remaining += glm::length(c - prev);
        prev = c;
      }
      endInSight = (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
      a._offMeshCorner = (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)
                             ? ag->cornerPolys[ag->ncorners - 1]
                             : 0;
    } else {
      a._offMeshCorner = 0;
      endInSight = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    }
    // A link crossed by hand is taken a little before the crowd would start crossing it
    // itself (it does within 2.25 radii of the link): the crowd keeps the animation of a
    // crossing it began in the agent's slot, and the agent put back in that slot at the far
    // end would be dragged along the link again.
    if (!a.autoTraverseOffMeshLink && a._offMeshCorner && ag->ncorners > 0) {
      const float* c = &ag->cornerVerts[(ag->ncorners - 1) * 3];
      const float dx = c[0] - ag->npos[0], dz = c[2] - ag->npos[2];
      const float trigger = ag->params.radius * 2.5f;
      if (dx * dx + dz * dz < trigger * trigger) {
        StartManualLink(a, V(ag->npos));
        return;
      }
    }
    const bool moving = a._hasDestination && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                        ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
    a._remaining = moving ? remaining : 0.0f;
    dtCrowdAgentParams params = Params(a);
    if (moving && endInSight) {
      const float left = remaining - std::max(0.0f, a.stoppingDistance);
      if (left <= 0.0f) {
        params.maxSpeed = 0.0f;
      } else if (a.autoBraking) {
        // Brake over the distance the agent's acceleration needs from its top speed.
        const float brake = std::max(params.radius * 2.0f, params.maxSpeed * params.maxSpeed /
                                                                (2.0f * std::max(0.1f, params.maxAcceleration)));
        params.maxSpeed *= std::clamp(left / brake, 0.05f, 1.0f);
      }
    }
    crowd->updateAgentParameters(a._crowdIndex, &params);
  }

  // After the crowd moved: the agent's object follows; a manual link takes it out.
  void Follow(NavAgent& a, float dt) {
    const dtCrowdAgent* ag = crowd->getAgent(a._crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {  // the mesh under it went away
      Detach(a);
      return;
    }
    Transform* t = a.transform();
    t->SetPosition(V(ag->npos) + Vector3(0, a.baseOffset, 0));
    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
      if (!a.autoTraverseOffMeshLink && a._offMeshCorner) {
        StartManualLink(a, V(ag->npos));
        return;
      }
      a._onLink = true;
    } else if (a._onLink && !a._manualLink) {
      a._onLink = false;
    }
    const Vector3 v = V(ag->vel);
    if (a.updateRotation && v.x * v.x + v.z * v.z > 0.01f) {
      const float want = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
      const float have = t->eulerAngles().y;
      float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
      const float step = a.angularSpeed * dt;
      delta = std::clamp(delta, -step, step);
      t->SetRotation(EulerToQuaternion({0.0f, have + delta, 0.0f}));
    }
  }

  void StartManualLink(NavAgent& a, const Vector3& at) {
    const dtOffMeshConnection* con = mesh->getOffMeshConnectionByRef(a._offMeshCorner);
    Detach(a);
    a._onLink = a._manualLink = true;
    a._linkId = con ? con->userId : 0;
    if (con) {
      const Vector3 p0 = V(&con->pos[0]), p1 = V(&con->pos[3]);
      const bool fromStart = glm::length(at - p0) <= glm::length(at - p1);
      a._linkEntry = fromStart ? p0 : p1;
      a._linkExit = fromStart ? p1 : p0;
    } else {
      a._linkEntry = a._linkExit = at;
    }
  }

  void MoveCrowd(float dt) {
    if (agents.empty()) return;
    // Off the mesh: try to land where it stands (the tile may have arrived).
    for (NavAgent* a : agents)
      if (a->_crowdIndex < 0 && !a->_onLink) Place(*a, a->transform()->position() - Vector3(0, a->baseOffset, 0), LandingExtents(*a));
    if (dt <= 0.0f) return;
    dt = std::min(dt, s.maxCrowdStep);
    for (NavAgent* a : agents)
      if (a->_crowdIndex >= 0) Prepare(*a);
    crowd->update(dt, nullptr);
    for (NavAgent* a : agents)
      if (a->_crowdIndex >= 0) Follow(*a, dt);
  }

  int AgentsOnMesh() const {
    int n = 0;
    for (NavAgent* a : agents)
      if (a->_crowdIndex >= 0 || a->_onLink) ++n;
    return n;
  }
};

NavMeshModule::NavMeshModule(const NavMeshSettings& settings)
    : _settings(settings), _impl(std::make_unique<Impl>(_settings)) {
  g_valid = false;
}

NavMeshModule::~NavMeshModule() {
  // Agents, sources and links outliving the module forget it.
  for (NavAgent* a : _impl->agents) a->_registered = false, a->_crowdIndex = -1;
  for (auto& [id, e] : _impl->sources) e.source->_id = 0;
  for (auto& [id, e] : _impl->links) e.link->_id = 0;
  _impl.reset();
  g_valid = false;
}

NavMeshModule* NavMeshModule::instance() {
  if (!g_valid || g_engine != Engine::current) {
    g_engine = Engine::current;
    g_module = g_engine ? g_engine->GetModule<NavMeshModule>() : nullptr;
    g_valid = true;
  }
  return g_module;
}

void NavMeshModule::BeginFrame() {
  Impl& m = *_impl;
  ++m.frame;
  if (!m.focusSet)
    if (Camera* c = Camera::main()) m.focus = c->transform()->position();
  m.CheckMoved();
  m.Stream(std::max(1, _settings.maxTileBuildsPerFrame));
  m.Integrate(false);
  m.MoveCrowd(Time::deltaTime);
}

void NavMeshModule::SceneLoaded() {
  // A new scene sets its own focus.
  _impl->focusSet = false;
}

void NavMeshModule::Dump(nlohmann::json& root) {
  root["nav"] = {{"tiles", tileCount()},
                 {"pendingTiles", pendingTiles()},
                 {"tilesBuilt", _impl->built},
                 {"agents", agentCount()},
                 {"sources", _impl->sources.size()},
                 {"links", _impl->links.size()}};
}

void NavMeshModule::SetFocus(const Vector3& p) {
  _impl->focus = p;
  _impl->focusSet = true;
}

void NavMeshModule::BuildNow() {
  Impl& m = *_impl;
  // Each round hands out everything wanted and waits for it; a round that wants nothing ends it.
  for (int round = 0; round < 8; ++round) {
    m.CheckMoved();
    m.Stream(1 << 20);
    if (m.inFlight.empty()) break;
    m.Integrate(true);
  }
  m.pending = 0;
}

bool NavMeshModule::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance) const {
  hit = NavMeshHit{};
  if (!(maxDistance > 0.0f) || _impl->StreamedOut(position)) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  const float p[3] = {position.x, position.y, position.z}, ext[3] = {maxDistance, maxDistance, maxDistance};
  if (dtStatusFailed(_impl->query->findNearestPoly(p, ext, &_impl->filter, &ref, nearest)) || !ref) return false;
  // The nearest polygon's point can lie outside the search box: check the real distance.
  const float d = glm::length(V(nearest) - position);
  if (d > maxDistance) return false;
  hit.position = V(nearest);
  hit.distance = d;
  hit.hit = true;
  return true;
}

void NavMeshModule::GatherTile(int tx, int tz, TileInput& out) const {
  out = TileInput{};
  std::vector<int> remap;
  _impl->Gather(tx, tz, out, remap);
}

int NavMeshModule::tileCount() const { return _impl->TileCount(); }
int NavMeshModule::pendingTiles() const { return _impl->pending; }
int64_t NavMeshModule::tilesBuilt() const { return _impl->built; }
int NavMeshModule::agentCount() const { return _impl->AgentsOnMesh(); }

void NavMeshModule::AddSource(NavMeshSource& src) {
  if (src._id) return;
  src._id = _impl->nextId++;
  SourceEntry& e = _impl->sources[src._id];
  e.id = src._id;
  e.source = &src;
  ReadSource(e);
  _impl->File(e, true);
  _impl->TouchSource(e);
}

void NavMeshModule::RemoveSource(NavMeshSource& src) {
  auto it = _impl->sources.find(src._id);
  src._id = 0;
  if (it == _impl->sources.end()) return;
  _impl->TouchSource(it->second);
  _impl->File(it->second, false);
  _impl->sources.erase(it);
}

void NavMeshModule::AddLink(OffMeshLink& l) {
  if (l._id) return;
  l._id = _impl->nextId++;
  LinkEntry& e = _impl->links[l._id];
  e.link = &l;
  ReadLink(e);
  _impl->TouchLink(e);
}

void NavMeshModule::RemoveLink(OffMeshLink& l) {
  auto it = _impl->links.find(l._id);
  l._id = 0;
  if (it == _impl->links.end()) return;
  _impl->TouchLink(it->second);
  _impl->links.erase(it);
}

OffMeshLink* NavMeshModule::LinkById(uint32_t id) const {
  auto it = _impl->links.find(id);
  return it == _impl->links.end() ? nullptr : it->second.link;
}

void NavMeshModule::AddAgent(NavAgent& a) {
  if (a._registered) return;
  a._registered = true;
  _impl->agents.push_back(&a);
  _impl->Place(a, a.transform()->position() - Vector3(0, a.baseOffset, 0), _impl->LandingExtents(a));
}

void NavMeshModule::RemoveAgent(NavAgent& a) {
  if (!a._registered) return;
  _impl->Detach(a);
  a._registered = false;
  a._onLink = a._manualLink = false;
  auto& v = _impl->agents;
  v.erase(std::remove(v.begin(), v.end(), &a), v.end());
}

bool NavMeshModule::SetDestination(NavAgent& a, const Vector3& target) {
  if (a._crowdIndex < 0 && !a._onLink) return false;
  a._destination = target;
  a._hasDestination = true;
  if (a._crowdIndex < 0) return true;  // crossing a link: the path resumes at its end
  return _impl->RequestTarget(a);
}

void NavMeshModule::ResetPath(NavAgent& a) {
  a._hasDestination = false;
  a._remaining = 0.0f;
  if (a._crowdIndex >= 0) _impl->crowd->resetMoveTarget(a._crowdIndex);
}

bool NavMeshModule::Warp(NavAgent& a, const Vector3& position) {
  Impl& m = *_impl;
  // Check first: a refused warp leaves the agent as it was.
  if (m.StreamedOut(position)) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  const Vector3 ext = m.LandingExtents(a);
  const float p[3] = {position.x, position.y, position.z}, e[3] = {ext.x, ext.y, ext.z};
  if (dtStatusFailed(m.query->findNearestPoly(p, e, &m.filter, &ref, nearest)) || !ref) return false;
  m.Detach(a);
  a._onLink = a._manualLink = false;
  a._hasDestination = false;
  return m.Place(a, position, ext);
}

void NavMeshModule::CompleteOffMeshLink(NavAgent& a) {
  if (!a._onLink) return;
  const bool manual = a._manualLink;
  a._onLink = a._manualLink = false;
  a._linkId = 0;
  if (manual) _impl->Place(a, a._linkExit, _impl->LandingExtents(a));
}

bool NavMeshModule::HasPath(const NavAgent& a) const {
  if (!a._hasDestination) return false;
  if (a._crowdIndex < 0) return a._onLink;
  const int st = _impl->crowd->getAgent(a._crowdIndex)->targetState;
  return st != DT_CROWDAGENT_TARGET_NONE && st != DT_CROWDAGENT_TARGET_FAILED;
}

bool NavMeshModule::PathPending(const NavAgent& a) const {
  if (a._crowdIndex < 0 || !a._hasDestination) return false;
  const int st = _impl->crowd->getAgent(a._crowdIndex)->targetState;
  return st == DT_CROWDAGENT_TARGET_REQUESTING || st == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         st == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshModule::OnMesh(const NavAgent& a) const {
  if (a._onLink) return true;
  return a._crowdIndex >= 0 && _impl->crowd->getAgent(a._crowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

Vector3 NavMeshModule::Velocity(const NavAgent& a) const {
  if (a._crowdIndex < 0) return Vector3(0.0f);
  return V(_impl->crowd->getAgent(a._crowdIndex)->vel);
}

}  // namespace engine
