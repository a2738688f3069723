#pragma once
// A static triangle-mesh collider (ground segments, buildings). The mesh is shared and
// immutable; assign a new one to change it. It is meant for objects without a dynamic
// body: on a dynamic body it follows the body but adds no mass.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles in the object's local space: three indices per triangle.
struct CollisionMesh {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
};

class MeshCollider : public Collider {
 public:
  std::shared_ptr<const CollisionMesh> mesh;

  ColliderShape Shape() const override;

 protected:
  // Only the mesh varies; the other fields keep their defaults.
  bool HasShape(const ColliderShape& s) const override { return s.kind == ColliderShape::Kind::Mesh && s.mesh == mesh; }
};

}  // namespace engine
