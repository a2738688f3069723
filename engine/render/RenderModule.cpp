#include "engine/render/RenderModule.h"

#include <algorithm>
#include <unordered_map>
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

struct RenderModule::Impl {
  FrameList frame;
  std::unique_ptr<GpuRenderer> gpu;
  MeshPtr skyMesh = MeshBuilder::Sphere(1.0f, 24, 16);
  std::vector<MeshRenderer*> candidates;  // kept to reuse its storage
  Pose drawnCamera;                       // the main camera as drawn in the last frame
  bool hasCamera = false;
};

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
void RenderModule::SetViewport(int w, int h) {
  if (_impl->gpu) _impl->gpu->SetViewport(w, h);
}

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
  bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    size_t h = std::hash<uint64_t>()(k.mesh) ^ (std::hash<const void*>()(k.material) * 31) ^ (k.sky ? 0x9e37u : 0u);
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

void RenderModule::Render() {
  FrameList& f = _impl->frame;
  f = FrameList{};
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
    const auto planes = FrustumPlanes(f.projection * f.view);
    // The grid's cached bounds are the simulated ones: widened by the most any body is
    // drawn away from them, so nothing drawn inside the view is passed over.
    auto cachedPlanes = planes;
    const float margin = Interpolation::maxOffset();
    for (Vector4& p : cachedPlanes) p.w += margin;

    // The sun: the chosen one, or else the oldest live directional light.
    Light* chosen = RenderSettings::sun.Get();
    Light* sun = chosen && chosen->isActiveAndEnabled() ? chosen : nullptr;
    std::vector<Light*> points;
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
    std::vector<bool> lightUsed(points.size(), false);
    const int maxLights = std::clamp(RenderSettings::maxAdditionalLights, 0, 8);

    if (RenderSettings::skybox) {
      f.skyMaterial = RenderSettings::skybox;
      f.skyMesh = _impl->skyMesh;
      _stats.drawCalls++;
      _stats.triangles += static_cast<int>(f.skyMesh->triangleCount());
    }

    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex;
    std::vector<std::pair<float, int>> near;
    std::vector<int> lights;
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
      if (r->cullDistance > 0 && glm::length(wb.center) - radius > r->cullDistance) {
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
        for (size_t i = 0; i < points.size(); ++i) {
          const float d = glm::length(f.pointLights[i].position - wb.center) - radius;
          if (d < f.pointLights[i].range) near.emplace_back(d, static_cast<int>(i));
        }
        std::sort(near.begin(), near.end());
        for (size_t i = 0; i < near.size() && static_cast<int>(i) < maxLights; ++i) lights.push_back(near[i].second);
        std::sort(lights.begin(), lights.end());
        for (int i : lights) lightUsed[static_cast<size_t>(i)] = true;
      }
      auto& list = r->isSky ? f.sky : r->sharedMaterial->transparent ? f.transparent : f.opaque;
      BatchKey key{r->mesh->id(), r->sharedMaterial.get(), {}, static_cast<int>(lights.size()), r->isSky};
      std::copy(lights.begin(), lights.end(), key.lights.begin());
      auto it = batchIndex.find(key);
      if (it == batchIndex.end() || !instancing) {
        it = batchIndex.insert_or_assign(key, list.size()).first;
        list.push_back({r->mesh, r->sharedMaterial, lights, {}});
      }
      list[it->second].models.push_back(model);
      _stats.triangles += static_cast<int>(r->mesh->triangleCount());
    }
    _stats.drawCalls += static_cast<int>(f.sky.size() + f.opaque.size() + f.transparent.size());
    // Lower render queues first; the order among equals stays the collection order.
    for (auto* list : {&f.sky, &f.opaque, &f.transparent})
      std::stable_sort(list->begin(), list->end(), [](const FrameList::Batch& a, const FrameList::Batch& b) {
        return a.material->renderQueue < b.material->renderQueue;
      });
    _stats.lights += static_cast<int>(std::count(lightUsed.begin(), lightUsed.end(), true));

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
                    {"culled", _stats.culled}, {"gpu", hasGpu()}};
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
