#pragma once
// Boxes that are both drawn and solid, for the buildings along the line: each box goes into
// one merged mesh (drawn once per building, instanced across copies) and, when solid, into
// one collision mesh that every copy's single static collider shares. Walls with openings (doors, windows) are cut
// into boxes around them.
#include <vector>

#include <memory>

#include "content/templates/Shapes.h"
#include "engine/physics/MeshCollider.h"

namespace content {

struct Blocks {
  struct Solid {
    Vector3 center, size, degrees;
  };
  struct Opening {
    float from, to;       // along the wall
    float bottom, top;    // heights above the wall's foot
  };

  std::vector<MeshBuilder::Part> parts;
  std::vector<Solid> solids;

  // A box drawn at `center`, turned by `degrees`; solid unless told otherwise.
  void Box(const Vector3& center, const Vector3& size, const Color& color, bool solid = true,
           const Vector3& degrees = Vector3(0.0f));
  // Any mesh, drawn only.
  void Mesh(MeshPtr mesh, const Vector3& at, const Vector3& degrees = Vector3(0.0f));
  // A wall from `a` to `b` along x (alongX) or z at the other coordinate `at`, its foot at
  // `foot`, `height` tall and `thickness` thick, with openings cut out.
  void Wall(bool alongX, float at, float a, float b, float foot, float height, float thickness, const Color& color,
            const std::vector<Opening>& openings = {});

  MeshPtr Build(const char* name) const;
  // Every solid box as triangles: one static collider per copy, and the copies share it.
  std::shared_ptr<engine::CollisionMesh> Collision() const;
};

}  // namespace content
