#pragma once
// Procedural low-poly meshes: the game ships no model files, every shape is built here.
// Each shape is centred on the origin (a plane lies in y = 0, a cylinder, cone or capsule
// stands along +y), flat-shaded, and painted in one vertex colour. `Merge` combines parts,
// each placed by its own matrix, into one mesh (one draw call).
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  static MeshPtr Box(const Vector3& size, const Color& color = Color(1.0f));
  static MeshPtr Cylinder(float radius, float height, int segments = 8, const Color& color = Color(1.0f));
  static MeshPtr Cone(float radius, float height, int segments = 8, const Color& color = Color(1.0f));
  static MeshPtr Sphere(float radius, int segments = 8, int rings = 6, const Color& color = Color(1.0f));
  static MeshPtr Capsule(float radius, float height, int segments = 8, const Color& color = Color(1.0f));
  // A size.x by size.y rectangle in the xz plane facing +y, uv 0..uvScale.
  static MeshPtr Plane(const Vector2& size, const Color& color = Color(1.0f), const Vector2& uvScale = Vector2(1.0f));
  // A flat quad in the xy plane facing -z (towards a camera looking along +z).
  static MeshPtr Quad(const Vector2& size, const Color& color = Color(1.0f));

  struct Part {
    MeshPtr mesh;
    Matrix4 transform{1.0f};
    // Multiplies the part's vertex colours.
    Color tint{1.0f};
  };
  static MeshPtr Merge(const std::vector<Part>& parts);
  // A placement matrix from position, Euler degrees and scale.
  static Matrix4 Place(const Vector3& position, const Vector3& eulerDegrees = Vector3(0.0f),
                       const Vector3& scale = Vector3(1.0f));
};

}  // namespace engine
