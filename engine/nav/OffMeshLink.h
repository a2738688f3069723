#pragma once
// A hand-placed connection between two points of the navigation mesh that the mesh itself
// cannot join: a jump onto a roof, a drop over a fence. Agents plan paths through it like
// any other polygon; crossing it is up to the agent (see NavAgent::autoTraverseOffMeshLink).
//
// The points are in this object's local space. Each end must lie within `radius` of the
// mesh (horizontally) to connect, and both ends must fall in the same tile or in
// neighbouring ones (a tile is NavMeshSettings::tileWidth() wide): longer links never join.
// Hooks: OnEnable / OnDisable add it to and take it from the mesh (the tile holding its
// start is rebuilt). Moving its object or editing a field moves the link (the module
// compares them every frame).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class OffMeshLink : public Behaviour {
 public:
  Vector3 startPoint{0.0f};            // [Units: wu] local
  Vector3 endPoint{0.0f, 0.0f, 1.0f};  // [Units: wu] local
  bool bidirectional = true;           // false: only from start to end
  float radius = 1.0f;                 // [Units: wu] [Limit: > 0] how far an end may lie off the mesh

  Vector3 startWorld() const;
  Vector3 endWorld() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshModule;
  uint32_t _id = 0;
};

}  // namespace engine
