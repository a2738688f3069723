#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share the same
// mesh and material are drawn together in one instanced call. Culled against the camera's
// frustum and, when `cullDistance` > 0, by distance.
// Hooks: OnEnable / OnDisable file it in the render grid (RenderGrid), which the render
// module culls from each frame.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderGrid.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), sharedMaterial(std::move(mat)) {}

  MeshPtr mesh;
  MaterialPtr sharedMaterial;
  // This renderer's own material: copies the shared one on first use, so changes stay here.
  Material* material();

  // [world units] not drawn when farther than this from the camera; 0 = only the far plane.
  float cullDistance = 0.0f;
  // A sky detail (sun, moon): drawn right after the sky dome, blended, without depth
  // writes and without fog, so everything else in the scene covers it.
  bool isSky = false;

  // Skinning (a mesh with `bones` per position): each vertex follows its bone, a transform
  // under this object. bindPoses[i] is the inverse of bone i's pose in this object's frame
  // when the mesh was made, so a bone at that pose leaves its vertices where they are. All
  // the renderers of one skinned mesh still go in one instanced call, each in its own pose.
  // The bounds stay the mesh's own (the pose it was made in).
  std::vector<Transform*> bones;
  std::vector<Matrix4> bindPoses;
  bool skinned() const { return mesh && !bones.empty() && mesh->bones.size() == mesh->positions.size(); }

  // World bounds of the mesh this frame.
  Bounds worldBounds() const;

 private:
  bool _ownMaterial = false;

 public:
  // Keep the render module's list of live MeshRenderers (see LiveList.h).
  void OnEnable() override;
  void OnDisable() override;
  size_t _liveIndex = static_cast<size_t>(-1);
  RenderGrid::Entry* _gridEntry = nullptr;
};

}  // namespace engine
