#pragma once
// A two-point line drawn as a flat ribbon turned toward the camera, textured along its
// length ("_MainTex" of its material, repeated once per world unit times the texture scale
// and moved by the material's `mainTextureOffset`, so a guide line scrolls by changing it).
// Hooks: none; drawn by the render module.
#include <array>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class LineRenderer : public Component {
 public:
  LineRenderer();
  static constexpr int positionCount = 2;
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  bool useWorldSpace = true;  // false: points are in the object's local space
  float startWidth = 0.1f;    // [world units]
  float endWidth = 0.1f;
  Color color{1.0f};

  MaterialPtr sharedMaterial;
  // Own copy of the material (made on first use), as each line scrolls on its own.
  Material* material();

  // The two points in world space.
  Vector3 WorldPosition(int index) const;

 private:
  std::array<Vector3, 2> _points{};
  bool _ownMaterial = false;

 public:
  // Keep the render module's list of live LineRenderers (see LiveList.h).
  void OnEnable() override;
  void OnDisable() override;
  size_t _liveIndex = static_cast<size_t>(-1);
};

}  // namespace engine
