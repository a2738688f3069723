#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuRenderer.h"
#include "engine/render/LiveList.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderGrid.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Interface.h"
#include "engine/ui/WorldLabel.h"

namespace engine {

namespace {
// The six planes of a view-projection matrix, each (normal, d) with inside >= 0.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
  const Matrix4 t = glm::transpose(m);
  std::array<Vector4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vector4& v : p) v /= glm::length(Vector3(v));
  return p;
}
bool BoxOutside(const std::array<Vector4, 6>& planes, const Bounds& b) {
  for (const Vector4& p : planes) {
    const Vector3 n(p);
    const float r = glm::dot(b.extents, glm::abs(n));
    if (glm::dot(n, b.center) + p.w < -r) return true;
  }
  return false;
}
// Renderers with the same mesh, material and light set share one instanced call.
struct BatchKey {
  uint64_t mesh;
  const Material* material;
  std::array<int, 8> lights;
  int lightCount;
  bool sky;
  int bones = 0;  // a skinned mesh's bone count
  bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    size_t h = std::hash<uint64_t>()(k.mesh) ^ (std::hash<const void*>()(k.material) * 31) ^ (k.sky ? 0x9e37u : 0u) ^
               (static_cast<size_t>(k.bones) << 20);
    for (int i = 0; i < k.lightCount; ++i) h = h * 131 + static_cast<size_t>(k.lights[static_cast<size_t>(i)]);
    return h;
  }
};
Matrix4 Relative(const Matrix4& m, const Vector3& cam) {
  Matrix4 r = m;
  r[3] = Vector4(Vector3(m[3]) - cam, 1.0f);
  return r;
}
}  // namespace

struct RenderModule::Impl {
  FrameList frame;
  std::unique_ptr<GpuRenderer> gpu;
  MeshPtr skyMesh = MeshBuilder::Sphere(1.0f, 24, 16);
  std::vector<MeshRenderer*> candidates;  // kept to reuse its storage
  Pose drawnCamera;                       // the main camera as drawn in the last frame
  bool hasCamera = false;
  // Everything below keeps its storage between frames, so a steady frame allocates
  // nothing: the batches of the last frame (emptied, their vectors kept), the batch
  // index, the point lights and their cells, and the per-renderer scratch lists.
  std::vector<FrameList::Batch> spareBatches;
  std::vector<Light*> points;
  std::vector<char> lightUsed;
  std::vector<std::pair<float, int>> near;
  std::vector<int> lights;
  std::vector<Matrix4> bonePoses;  // one skinned renderer's, this frame
  struct IndexSlot {
    BatchKey key;
    size_t batch;
    uint32_t frame;  // the slot is filled this frame when it equals `indexFrame`
  };
  std::vector<IndexSlot> batchIndex;
  std::vector<std::pair<BatchKey, size_t>> indexed;  // this frame's entries, for a regrow
  uint32_t indexFrame = 0;
  // The point lights by the ground cells their range reaches: (cell, light), sorted.
  std::vector<std::pair<int64_t, int>> lightCells;
  std::vector<uint32_t> lightSeen;  // the renderer serial that last took each light
  uint32_t rendererSerial = 0;

  void ResetFrame();
  FrameList::Batch& NewBatch(std::vector<FrameList::Batch>& list);
  size_t* FindBatch(const BatchKey& key);
  void AddBatch(const BatchKey& key, size_t batch);
  void BinLights(const std::vector<PointLightData>& pointLights);
  template <class F>
  void LightsNear(const Bounds& b, float radius, size_t lightCount, F&& visit);
};

void RenderModule::Impl::ResetFrame() {
  FrameList& f = frame;
  for (auto* list : {&f.sky, &f.opaque, &f.transparent, &f.shadowCasters}) {
    for (FrameList::Batch& b : *list) {
      b.mesh.reset();
      b.material.reset();
      b.lights.clear();
      b.models.clear();
      b.boneCount = 0;
      b.bonePoses.clear();
      spareBatches.push_back(std::move(b));
    }
    list->clear();
  }
  f.outlines.clear();
  f.particles.clear();
  f.lines.clear();
  f.pointLights.clear();
  f.skyMaterial.reset();
  f.skyMesh.reset();
  f.hasCamera = false;
  f.view = f.projection = Matrix4(1.0f);
  f.cameraPosition = Vector3(0.0f);
  f.clearColor = Color(0.0f);
  f.sunDirection = Vector3(0, -1, 0);
  f.sunColor = Color(0.0f);
  f.fadeStart = f.fadeEnd = 0.0f;
  f.shadows = false;
  if (++indexFrame == 0) {  // wrapped: no slot may look filled
    indexFrame = 1;
    for (IndexSlot& slot : batchIndex) slot.frame = 0;
  }
  indexed.clear();
}

FrameList::Batch& RenderModule::Impl::NewBatch(std::vector<FrameList::Batch>& list) {
  if (spareBatches.empty()) return list.emplace_back();
  list.push_back(std::move(spareBatches.back()));
  spareBatches.pop_back();
  return list.back();
}

// An open-addressed table cleared by bumping the frame number; it doubles (rarely) when
// half full.
size_t* RenderModule::Impl::FindBatch(const BatchKey& key) {
  if (batchIndex.empty()) return nullptr;
  const size_t mask = batchIndex.size() - 1;
  for (size_t i = BatchKeyHash()(key) & mask;; i = (i + 1) & mask) {
    IndexSlot& s = batchIndex[i];
    if (s.frame != indexFrame) return nullptr;
    if (s.key == key) return &s.batch;
  }
}

void RenderModule::Impl::AddBatch(const BatchKey& key, size_t batch) {
  if (size_t* at = FindBatch(key)) {
    *at = batch;  // without instancing only: the index is then not read back
    return;
  }
  auto put = [this](const BatchKey& k, size_t b) {
    const size_t mask = batchIndex.size() - 1;
    for (size_t i = BatchKeyHash()(k) & mask;; i = (i + 1) & mask)
      if (batchIndex[i].frame != indexFrame) {
        batchIndex[i] = {k, b, indexFrame};
        return;
      }
  };
  if ((indexed.size() + 1) * 2 > batchIndex.size()) {
    batchIndex.assign(std::max<size_t>(64, batchIndex.size() * 2), IndexSlot{BatchKey{}, 0, indexFrame - 1});
    for (const auto& e : indexed) put(e.first, e.second);
  }
  put(key, batch);
  indexed.emplace_back(key, batch);
}

constexpr float kLightCell = RenderGrid::kCellSize;
int64_t LightCellKey(int64_t x, int64_t z) { return (x << 32) ^ (z & 0xffffffffll); }

// Each point light is filed under every ground cell (x, z) its range reaches, so a
// renderer looks only at the lights filed under the cells its bounds reach.
void RenderModule::Impl::BinLights(const std::vector<PointLightData>& pointLights) {
  lightCells.clear();
  lightSeen.assign(pointLights.size(), 0);
  rendererSerial = 0;
  for (size_t i = 0; i < pointLights.size(); ++i) {
    const PointLightData& l = pointLights[i];
    const int64_t x0 = int64_t(std::floor((l.position.x - l.range) / kLightCell));
    const int64_t x1 = int64_t(std::floor((l.position.x + l.range) / kLightCell));
    const int64_t z0 = int64_t(std::floor((l.position.z - l.range) / kLightCell));
    const int64_t z1 = int64_t(std::floor((l.position.z + l.range) / kLightCell));
    for (int64_t x = x0; x <= x1; ++x)
      for (int64_t z = z0; z <= z1; ++z) lightCells.emplace_back(LightCellKey(x, z), static_cast<int>(i));
  }
  std::sort(lightCells.begin(), lightCells.end());
}

// Calls visit(i) once for each light filed under a cell that the sphere around `b` (of
// `radius`) reaches. A light out of every such cell cannot reach the sphere. A renderer
// reaching more cells than there are filings just looks at every light.
template <class F>
void RenderModule::Impl::LightsNear(const Bounds& b, float radius, size_t lightCount, F&& visit) {
  const int64_t x0 = int64_t(std::floor((b.center.x - radius) / kLightCell));
  const int64_t x1 = int64_t(std::floor((b.center.x + radius) / kLightCell));
  const int64_t z0 = int64_t(std::floor((b.center.z - radius) / kLightCell));
  const int64_t z1 = int64_t(std::floor((b.center.z + radius) / kLightCell));
  if (double(x1 - x0 + 1) * double(z1 - z0 + 1) > double(lightCells.size())) {
    for (size_t i = 0; i < lightCount; ++i) visit(static_cast<int>(i));
    return;
  }
  const uint32_t serial = ++rendererSerial;
  for (int64_t x = x0; x <= x1; ++x)
    for (int64_t z = z0; z <= z1; ++z) {
      const int64_t key = LightCellKey(x, z);
      auto it = std::lower_bound(lightCells.begin(), lightCells.end(), std::pair<int64_t, int>(key, -1));
      for (; it != lightCells.end() && it->first == key; ++it)
        if (lightSeen[static_cast<size_t>(it->second)] != serial) {
          lightSeen[static_cast<size_t>(it->second)] = serial;
          visit(it->second);
        }
    }
}



RenderModule::RenderModule() : _impl(std::make_unique<Impl>()) {
  // World labels are projected through the main camera.
  ui::WorldLabel::SetProjector([](const Vector3& world) -> std::optional<Vector3> {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Vector3 s = cam->DrawnWorldToScreenPoint(world);
    if (s.z <= cam->nearClipPlane) return std::nullopt;
    return s;
  });
  // ... and hidden behind solid colliders between the camera and the anchor.
  ui::WorldLabel::SetOcclusion([](const Vector3& world) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 eye = cam->transform()->position();
    const Vector3 d = world - eye;
    const float length = glm::length(d);
    if (length < 1e-3f) return false;
    RaycastHit hit;
    // A collider right at the anchor (the plate a label is written on) does not hide it.
    return Physics::Raycast(eye, d / length, hit, length - 0.02f, ui::WorldLabel::occluders,
                            QueryTriggerInteraction::Ignore);
  });
}
RenderModule::~RenderModule() {
  ui::WorldLabel::ClearProjector();
  if (_impl->gpu) ui::SetTextureResolver({});
}

bool RenderModule::AttachGpu() {
  auto gpu = std::make_unique<GpuRenderer>();
  if (!gpu->Init()) return false;
  _impl->gpu = std::move(gpu);
  // Interface sprites are uploaded by this GPU when they are first drawn.
  ui::SetTextureResolver([this](const TexturePtr& t) { return _impl->gpu ? _impl->gpu->TextureName(t) : 0; });
  return true;
}
void RenderModule::DetachGpu() {
  ui::SetTextureResolver({});
  _impl->gpu.reset();
}
bool RenderModule::lastCamera(Pose& pose) const {
  pose = _impl->drawnCamera;
  return _impl->hasCamera;
}
bool RenderModule::DrawToPixels(const FrameList& frame, int width, int height, std::vector<uint8_t>& rgba) {
  return _impl->gpu && _impl->gpu->DrawToPixels(frame, width, height, rgba);
}
bool RenderModule::hasGpu() const { return _impl->gpu != nullptr; }
const FrameList& RenderModule::lastFrameList() const { return _impl->frame; }
void RenderModule::SetViewport(int w, int h) {
  if (_impl->gpu) _impl->gpu->SetViewport(w, h);
}



void RenderModule::Render() {
  Impl& im = *_impl;
  FrameList& f = im.frame;
  im.ResetFrame();
  _stats = RenderStats{};
  Camera* cam = Camera::main();
  _impl->hasCamera = cam != nullptr;
  if (cam) {
    f.hasCamera = true;
    // Everything is drawn where it lies between the last two physics steps (the camera
    // too, riding the train), see engine/core/Interpolation.h.
    const Pose eye = cam->drawnPose();
    _impl->drawnCamera = eye;
    const Vector3 camPos = eye.position;
    f.cameraPosition = camPos;
    f.view = Camera::RotationViewMatrix(eye.rotation);
    f.projection = cam->projectionMatrix();
    f.clearColor = RenderSettings::fog ? RenderSettings::fogColor : cam->backgroundColor;
    if (cam->fadeEnd > 0.0f) {
      f.fadeEnd = cam->fadeEnd;
      f.fadeStart = std::clamp(cam->fadeStart, 0.0f, cam->fadeEnd * 0.999f);
    }
    const auto planes = FrustumPlanes(f.projection * f.view);
    // The grid's cached bounds are the simulated ones: widened by the most any body is
    // drawn away from them, so nothing drawn inside the view is passed over.
    auto cachedPlanes = planes;
    const float margin = Interpolation::maxOffset();
    for (Vector4& p : cachedPlanes) p.w += margin;

    // The sun: the chosen one, or else the oldest live directional light.
    Light* chosen = RenderSettings::sun.Get();
    Light* sun = chosen && chosen->isActiveAndEnabled() ? chosen : nullptr;
    std::vector<Light*>& points = im.points;
    points.clear();
    for (Light* l : LiveList<Light>::items()) {
      if (l->type == LightType::Directional) {
        if (!chosen && (!sun || l->InstanceId() < sun->InstanceId())) sun = l;
      } else if (l->intensity > 0 && l->range > 0) {
        points.push_back(l);
      }
    }
    if (sun) {
      f.sunDirection = sun->direction();
      f.sunColor = sun->color * sun->intensity;
      f.sunColor.a = 1;
      if (sun->intensity > 0) _stats.lights = 1;
    }
    for (Light* l : points)
      f.pointLights.push_back({Interpolation::DrawnPosition(*l->transform()) - camPos, l->color * l->intensity, l->range});
    std::vector<char>& lightUsed = im.lightUsed;
    lightUsed.assign(points.size(), 0);
    const int maxLights = std::clamp(RenderSettings::maxAdditionalLights, 0, 8);

    if (RenderSettings::skybox) {
      f.skyMaterial = RenderSettings::skybox;
      f.skyMesh = _impl->skyMesh;
      _stats.drawCalls++;
      _stats.triangles += static_cast<int>(f.skyMesh->triangleCount());
    }

    // The shadow map's square about its focus, seen from the sun: a renderer whose bounds
    // lie wholly beside it (measured across the sun's direction) casts nothing into it.
    const bool shadowsWanted = RenderSettings::shadows && sun && sun->intensity > 0;
    Vector3 shadowFocus(0.0f), sunAxis(0, -1, 0);
    if (shadowsWanted) {
      sunAxis = glm::normalize(f.sunDirection);
      Vector3 ahead = -Vector3(glm::inverse(f.view)[2]);
      ahead.y = 0.0f;
      ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vector3(0.0f);
      shadowFocus = ahead * (FrameList::kShadowRadius * 0.55f);
    }
    // Half the square's diagonal, and a texel or two for the map's snapping.
    const float shadowReach = FrameList::kShadowRadius * 1.4143f + 0.1f;
    auto castsShadow = [&](const Bounds& wb, float radius) {
      const Vector3 v = wb.center - shadowFocus;
      const Vector3 across = v - sunAxis * glm::dot(v, sunAxis);
      return glm::length(across) <= shadowReach + radius;
    };

    std::vector<std::pair<float, int>>& near = im.near;
    std::vector<int>& lights = im.lights;
    if (maxLights > 0 && !points.empty()) im.BinLights(f.pointLights);
    // The grid passes over the regions and cells wholly outside the frustum; the rest are
    // taken in the live list's order, so batches and instances come out as if every
    // renderer had been tested.
    std::vector<MeshRenderer*>& candidates = _impl->candidates;
    candidates.clear();
    _stats.culled += RenderGrid::Gather(cachedPlanes, camPos, candidates);
    std::sort(candidates.begin(), candidates.end(),
              [](const MeshRenderer* a, const MeshRenderer* b) { return a->_liveIndex < b->_liveIndex; });
    for (MeshRenderer* r : candidates) {
      if (!RenderGrid::Current(r)) RenderGrid::MeshChanged(r);
      if (!r->mesh || r->mesh->indices.empty()) continue;
      if (!r->sharedMaterial) r->sharedMaterial = Material::Create();
      if (RenderGrid::SurelyOutside(r, cachedPlanes, camPos)) {
        _stats.culled++;
        continue;
      }
      const Matrix4 model = Relative(Interpolation::DrawnMatrix(*r->transform()), camPos);
      const Bounds wb = r->mesh->bounds().Transformed(model);
      const float radius = glm::length(wb.extents);
      // Past the far fade nothing shows: not drawn at all.
      const float nearest = glm::length(wb.center) - radius;
      if ((r->cullDistance > 0 && nearest > r->cullDistance) || (f.fadeEnd > 0 && !r->isSky && nearest > f.fadeEnd)) {
        _stats.culled++;
        continue;
      }
      if (BoxOutside(planes, wb)) {
        _stats.culled++;
        continue;
      }
      lights.clear();
      if (maxLights > 0 && !points.empty()) {
        near.clear();
        im.LightsNear(wb, radius, points.size(), [&](int i) {
          const PointLightData& l = f.pointLights[static_cast<size_t>(i)];
          const float d = glm::length(l.position - wb.center) - radius;
          if (d < l.range) near.emplace_back(d, i);
        });
        std::sort(near.begin(), near.end());
        for (size_t i = 0; i < near.size() && static_cast<int>(i) < maxLights; ++i) lights.push_back(near[i].second);
        std::sort(lights.begin(), lights.end());
        for (int i : lights) lightUsed[static_cast<size_t>(i)] = 1;
      }
      // A skinned renderer's bones in its own frame (as simulated: the pose is the game's).
      const int boneCount = r->skinned() ? static_cast<int>(r->bones.size()) : 0;
      std::vector<Matrix4>& poses = im.bonePoses;
      poses.clear();
      if (boneCount) {
        const Matrix4 toLocal = r->transform()->worldToLocalMatrix();
        for (size_t i = 0; i < r->bones.size(); ++i)
          poses.push_back(toLocal * r->bones[i]->localToWorldMatrix() *
                          (i < r->bindPoses.size() ? r->bindPoses[i] : Matrix4(1.0f)));
      }
      auto addTo = [&](FrameList::Batch& b) {
        b.models.push_back(model);
        b.boneCount = boneCount;
        b.bonePoses.insert(b.bonePoses.end(), poses.begin(), poses.end());
      };
      auto& list = r->isSky ? f.sky : r->sharedMaterial->transparent ? f.transparent : f.opaque;
      BatchKey key{r->mesh->id(), r->sharedMaterial.get(), {}, static_cast<int>(lights.size()), r->isSky, boneCount};
      std::copy(lights.begin(), lights.end(), key.lights.begin());
      size_t* at = im.FindBatch(key);
      if (!at || !instancing) {
        im.AddBatch(key, list.size());
        FrameList::Batch& b = im.NewBatch(list);
        b.mesh = r->mesh;
        b.material = r->sharedMaterial;
        b.lights.assign(lights.begin(), lights.end());
        addTo(b);
      } else {
        addTo(list[*at]);
      }
      _stats.triangles += static_cast<int>(r->mesh->triangleCount());
      if (shadowsWanted && &list == &f.opaque && castsShadow(wb, radius)) {
        const BatchKey casterKey{r->mesh->id(), nullptr, {}, -1, false, boneCount};
        size_t* caster = im.FindBatch(casterKey);
        if (!caster || !instancing) {
          im.AddBatch(casterKey, f.shadowCasters.size());
          FrameList::Batch& b = im.NewBatch(f.shadowCasters);
          b.mesh = r->mesh;
          addTo(b);
        } else {
          addTo(f.shadowCasters[*caster]);
        }
      }
    }
    _stats.drawCalls += static_cast<int>(f.sky.size() + f.opaque.size() + f.transparent.size());
    // The shadow map takes the casters near it once more, from the sun.
    f.shadows = shadowsWanted && !f.opaque.empty();
    _stats.shadows = f.shadows;
    if (f.shadows) _stats.drawCalls += static_cast<int>(f.shadowCasters.size());
    // Lower render queues first; the order among equals stays the collection order. An
    // insertion sort: stable without a buffer, and one pass over lists nearly in order.
    for (auto* list : {&f.sky, &f.opaque, &f.transparent})
      for (size_t i = 1; i < list->size(); ++i)
        for (size_t j = i; j > 0 && (*list)[j].material->renderQueue < (*list)[j - 1].material->renderQueue; --j)
          std::swap((*list)[j], (*list)[j - 1]);
    _stats.lights += static_cast<int>(std::count(lightUsed.begin(), lightUsed.end(), 1));

    for (Outline* o : LiveList<Outline>::items())
      for (MeshRenderer* r : o->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh) continue;
        f.outlines.push_back({r->mesh, Relative(Interpolation::DrawnMatrix(*r->transform()), camPos), o->OutlineColor,
                              o->OutlineWidth});
        _stats.drawCalls++;
        _stats.triangles += static_cast<int>(r->mesh->triangleCount());
      }

    for (ParticleSystem* p : LiveList<ParticleSystem>::items())
      if (p->particleCount() > 0) {
        f.particles.push_back(p);
        _stats.drawCalls++;
        _stats.triangles += 2 * p->particleCount();
      }
    for (LineRenderer* l : LiveList<LineRenderer>::items()) {
      f.lines.push_back(l);
      _stats.drawCalls++;
      _stats.triangles += 2;
    }
  }
  if (_impl->gpu) _impl->gpu->Draw(f);
}

void RenderModule::Dump(nlohmann::json& root) {
  root["render"] = {{"drawCalls", _stats.drawCalls}, {"triangles", _stats.triangles}, {"lights", _stats.lights},
                    {"culled", _stats.culled}, {"shadows", _stats.shadows}, {"gpu", hasGpu()}};
  if (_impl->hasCamera) {
    const Pose& c = _impl->drawnCamera;
    const Vector3 fwd = c.rotation * Vector3(0, 0, 1);
    root["render"]["camera"] = {{"position", {c.position.x, c.position.y, c.position.z}},
                                {"forward", {fwd.x, fwd.y, fwd.z}}};
  } else {
    root["render"]["camera"] = nullptr;
  }
}

}  // namespace engine
