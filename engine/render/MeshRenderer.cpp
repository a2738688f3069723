/*
 * Keeps an enabled renderer filed in both the live list and the render grid, and gives it a
 * private material on demand.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/LiveList.h"

#include "engine/core/Transform.h"

namespace engine {

Material* MeshRenderer::material() {
  if (!_ownMaterial) {
    // The clone replaces `sharedMaterial`, which ends batching with renderers still on the old
    // one.
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
    _ownMaterial = true;
  }
  return sharedMaterial.get();
}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return Bounds{transform()->position(), Vector3(0.0f)};
  return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
  LiveList<MeshRenderer>::Add(this, _liveIndex);
  RenderGrid::Add(this);
}
void MeshRenderer::OnDisable() {
  LiveList<MeshRenderer>::Remove(this, _liveIndex);
  RenderGrid::Remove(this);
}

}  // namespace engine
