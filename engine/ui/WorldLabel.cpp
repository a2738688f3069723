/*
 * Works out where an enabled label falls on the screen and how opaque it is there. All labels
 * share one projector and one occlusion test, which are set through static methods and read by
 * ScreenPoint. OnEnable and OnDisable keep the shared list that All returns.
 */
#include "engine/ui/WorldLabel.h"

#include <algorithm>

#include "engine/core/Interpolation.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine::ui {
namespace {
WorldLabel::Projector& CurrentProjector() {
  static WorldLabel::Projector p;
  return p;
}
WorldLabel::Occlusion& CurrentOcclusion() {
  static WorldLabel::Occlusion o;
  return o;
}
std::vector<WorldLabel*>& Enabled() {
  static std::vector<WorldLabel*> list;
  return list;
}
}  // namespace

Vector3 WorldLabel::anchor() const { return transform()->position() + worldOffset; }

void WorldLabel::SetProjector(Projector projector) { CurrentProjector() = std::move(projector); }
// Drops the occlusion test too, so it has to be set again along with a new projector.
void WorldLabel::ClearProjector() {
  CurrentProjector() = nullptr;
  CurrentOcclusion() = nullptr;
}
void WorldLabel::SetOcclusion(Occlusion occlusion) { CurrentOcclusion() = std::move(occlusion); }

void WorldLabel::SetViewProjection(const Matrix4& viewProjection) {
  SetProjector([viewProjection](const Vector3& world) -> std::optional<Vector3> {
    const Vector4 clip = viewProjection * Vector4(world, 1.0f);
    // At or behind the eye plane, dividing by w would blow up or mirror the point onto the screen.
    if (clip.w <= 1e-5f) return std::nullopt;
    const Vector3 ndc = Vector3(clip) / clip.w;
    // Maps -1..1 to 0..width: x = 0.5 on a 1920 pixel screen gives 0.75 * 1920 = 1440.
    const float x = (ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width);
    const float y = (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height);
    return Vector3(x, y, clip.w);
  });
}

std::optional<Vector3> WorldLabel::ScreenPoint() const {
  const Projector& p = CurrentProjector();
  if (!p) return std::nullopt;
  // Laid over the drawn picture: the anchor where it is drawn, between physics steps.
  auto s = p(Interpolation::DrawnPosition(*transform()) + worldOffset);
  if (!s || s->z <= 0.0f) return std::nullopt;
  if (maxDistance > 0.0f && s->z > maxDistance) return std::nullopt;
  // Uses the anchor at the transform's own position, not the drawn one projected above.
  if (const Occlusion& o = CurrentOcclusion(); o && o(anchor())) return std::nullopt;
  return s;
}

float WorldLabel::Opacity(float distance) const {
  if (maxDistance <= 0.0f || fadeFraction <= 0.0f) return 1.0f;
  // With maxDistance 20 and fadeFraction 0.3 the fade spans 6 units: full up to 14, 0.5 at 17, 0
  // at 20.
  const float fade = maxDistance * std::min(fadeFraction, 1.0f);
  return Mathf::Clamp01((maxDistance - distance) / fade);
}

const std::vector<WorldLabel*>& WorldLabel::All() { return Enabled(); }

void WorldLabel::OnEnable() { Enabled().push_back(this); }

void WorldLabel::OnDisable() {
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace engine::ui
