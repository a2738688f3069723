#pragma once
// A highlight drawn around the meshes of its object and of the objects below it: one clean
// silhouette in one colour, OutlineWidth wide (the meshes, grown about their centres, drawn
// only where the meshes themselves are not, through the stencil). Turned on and off with the
// component's enabled flag.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Outline : public Component {
 public:
  Color OutlineColor{1.0f, 0.85f, 0.2f, 1.0f};
  float OutlineWidth = 0.04f;  // [world units]

 public:
  // Keep the render module's list of live Outlines (see LiveList.h).
  void OnEnable() override;
  void OnDisable() override;
  size_t _liveIndex = static_cast<size_t>(-1);
};

}  // namespace engine
