/*
 * Stores a line's two end points, converts them to world space on request and joins the live list
 * while enabled. An index other than 0 or 1 is ignored on writing and reads as zero.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/LiveList.h"

#include "engine/core/Transform.h"

namespace engine {

LineRenderer::LineRenderer() : sharedMaterial(Material::Create("Line")) {}

void LineRenderer::SetPosition(int i, const Vector3& p) {
  if (i >= 0 && i < positionCount) _points[static_cast<size_t>(i)] = p;
}
Vector3 LineRenderer::GetPosition(int i) const {
  return (i >= 0 && i < positionCount) ? _points[static_cast<size_t>(i)] : Vector3(0.0f);
}
Vector3 LineRenderer::WorldPosition(int i) const {
  const Vector3 p = GetPosition(i);
  return useWorldSpace ? p : transform()->TransformPoint(p);
}

Material* LineRenderer::material() {
  // Clones once only; a material put in sharedMaterial after that is returned as it is.
  if (!_ownMaterial) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create("Line");
    _ownMaterial = true;
  }
  return sharedMaterial.get();
}

void LineRenderer::OnEnable() { LiveList<LineRenderer>::Add(this, _liveIndex); }
void LineRenderer::OnDisable() { LiveList<LineRenderer>::Remove(this, _liveIndex); }

}  // namespace engine
