#include "engine/render/IconRender.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/FrameList.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// The scene-wide look is static; an icon is drawn in a look of its own and the scene's is
// put back after.
struct LookOverride {
  bool fog = RenderSettings::fog;
  Color ambient = RenderSettings::ambientLight;
  float reflection = RenderSettings::reflectionIntensity;
  LookOverride() {
    RenderSettings::fog = false;
    RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.54f, 1.0f);
    RenderSettings::reflectionIntensity = 0.6f;
  }
  ~LookOverride() {
    RenderSettings::fog = fog;
    RenderSettings::ambientLight = ambient;
    RenderSettings::reflectionIntensity = reflection;
  }
};

}  // namespace

bool RenderIcon(RenderModule& render, const std::vector<IconPart>& parts, int size, std::vector<uint8_t>& rgba) {
  if (!render.hasGpu() || parts.empty() || size <= 0) return false;
  // Seen from above, ahead and to the left, as an item lying on a shelf.
  const Quaternion q = EulerToQuaternion(Vector3(30.0f, 145.0f, 0.0f));
  const Matrix4 view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::mat4_cast(glm::conjugate(q));
  // The camera stands back from the root (the shader's view direction needs a distance);
  // frame lists hold camera-relative models.
  const Vector3 eye = q * Vector3(0.0f, 0.0f, -20.0f);
  const Matrix4 relative = glm::translate(Matrix4(1.0f), -eye);

  // The parts' bounds as seen by the icon camera, to frame them.
  Vector3 lo(FLT_MAX), hi(-FLT_MAX);
  for (const IconPart& p : parts) {
    if (!p.mesh || p.mesh->indices.empty()) continue;
    const Bounds& b = p.mesh->bounds();
    for (int i = 0; i < 8; ++i) {
      const Vector3 corner = b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      const Vector3 v = Vector3(view * relative * p.model * Vector4(corner, 1.0f));
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
  }
  if (lo.x > hi.x) return false;
  const Vector2 mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
  const float half = 0.5f * std::max(hi.x - lo.x, hi.y - lo.y) * 1.1f + 1e-4f;

  FrameList f;
  f.hasCamera = true;
  f.view = view;
  f.cameraPosition = eye;
  // Eye space looks down -z; the parts lie between -hi.z and -lo.z, a margin either side.
  f.projection = glm::ortho(mid.x - half, mid.x + half, mid.y - half, mid.y + half, -hi.z - 1.0f, -lo.z + 1.0f);
  f.clearColor = Color(0.0f);
  f.clearAlpha = 0.0f;
  f.sunDirection = glm::normalize(q * Vector3(0.5f, -0.7f, 0.55f));
  f.sunColor = Color(1.0f, 0.96f, 0.9f, 1.0f) * 0.8f;
  f.sunColor.a = 1.0f;
  for (const IconPart& p : parts) {
    if (!p.mesh || p.mesh->indices.empty()) continue;
    MaterialPtr m = p.material ? p.material : Material::Create();
    auto& list = m->transparent ? f.transparent : f.opaque;
    list.push_back({p.mesh, m, {}, {relative * p.model}});
  }

  const int big = size * 2;
  std::vector<uint8_t> hires;
  {
    LookOverride look;
    if (!render.DrawToPixels(f, big, big, hires)) return false;
  }

  // Average 2 x 2 down, weighting colour by coverage so the edges do not darken.
  std::vector<float> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < 4; ++k) {
        const size_t i = (static_cast<size_t>(2 * y + k / 2) * static_cast<size_t>(big) + static_cast<size_t>(2 * x + k % 2)) * 4;
        const float w = hires[i + 3] / 255.0f;
        r += hires[i] / 255.0f * w;
        g += hires[i + 1] / 255.0f * w;
        b += hires[i + 2] / 255.0f * w;
        a += w;
      }
      float* o = &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      if (a > 0.0f) {
        o[0] = r / a;
        o[1] = g / a;
        o[2] = b / a;
      }
      o[3] = a * 0.25f;
    }

  // The dark rim: the silhouette grown by two pixels, behind the picture.
  constexpr int kRim = 2;
  const float rimShade = 0.07f, rimAlpha = 0.85f;
  rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  bool any = false;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float grown = 0.0f;
      for (int dy = -kRim; dy <= kRim; ++dy)
        for (int dx = -kRim; dx <= kRim; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= size || sy >= size || dx * dx + dy * dy > kRim * kRim + 1) continue;
          grown = std::max(grown, px[(static_cast<size_t>(sy) * static_cast<size_t>(size) + static_cast<size_t>(sx)) * 4 + 3]);
        }
      const float* s = &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      const float under = grown * rimAlpha;
      const float a = s[3] + under * (1.0f - s[3]);
      uint8_t* o = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      if (a <= 1e-4f) continue;
      for (int c = 0; c < 3; ++c) {
        const float v = (s[c] * s[3] + rimShade * under * (1.0f - s[3])) / a;
        o[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
      o[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
      any = any || s[3] > 0.5f;
    }
  return any;
}

}  // namespace engine
