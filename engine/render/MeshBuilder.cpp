/*
 * Builds flat-shaded primitive meshes and merges placed parts into one. Box, Plane and Quad are
 * made of Quad4 faces, while the round shapes describe a profile that Lathe turns about +y. Both
 * routes end in Tri, which adds vertices, normals, colours and uvs together so the arrays stay the
 * same length. Finish then names the mesh and calls MarkChanged, which computes the bounds.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kTau = 6.2831853f;

// Appends one flat triangle (its own three vertices).
void Tri(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Color& col,
         Vector2 ua = {0, 0}, Vector2 ub = {1, 0}, Vector2 uc = {1, 1}) {
  Vector3 n = glm::cross(b - a, c - a);
  const float l = glm::length(n);
  // Drops triangles without area, which also avoids dividing by zero. Lathe relies on this where a
  // profile touches the axis and two corners coincide.
  if (l < 1e-12f) return;
  n /= l;
  // Must be read before the vertices are pushed, as it is the index of the first new one.
  const auto base = static_cast<uint32_t>(m.positions.size());
  for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(col);
    m.uvs.push_back(uv);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}
// A flat quad a-b-c-d, counter-clockwise seen from the front.
void Quad4(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& col,
           Vector2 uvScale = {1, 1}) {
  // Both triangles share the a-c diagonal and its uvs, so the texture runs on across the quad.
  Tri(m, a, b, c, col, {0, 0}, {uvScale.x, 0}, {uvScale.x, uvScale.y});
  Tri(m, a, c, d, col, {0, 0}, {uvScale.x, uvScale.y}, {0, uvScale.y});
}
MeshPtr Finish(MeshPtr m, const char* name) {
  m->name = name;
  m->MarkChanged();
  return m;
}
// A solid of revolution about +y from a profile of (radius, y) points, bottom to top.
MeshPtr Lathe(const std::vector<Vector2>& profile, int segments, const Color& col, const char* name) {
  auto m = std::make_shared<Mesh>();
  // Fewer than three sides would enclose no volume.
  segments = std::max(segments, 3);
  for (int s = 0; s < segments; ++s) {
    const float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
    // Angle 0 points along +z and grows toward +x: four segments start at +z, +x, -z and -x.
    const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
      const Vector2 p = profile[i], q = profile[i + 1];
      const Vector3 a = d0 * p.x + Vector3(0, p.y, 0), b = d1 * p.x + Vector3(0, p.y, 0);
      const Vector3 c = d1 * q.x + Vector3(0, q.y, 0), d = d0 * q.x + Vector3(0, q.y, 0);
      // Seen from outside, (a, d, c) and (a, c, b) wind counter-clockwise.
      Tri(*m, a, c, d, col);
      // Seen from outside, b lies to the right of a, and c above b when the profile rises, so the
      // normal points outward. On the axis a equals b and this triangle is dropped, leaving one
      // per segment.
      Tri(*m, a, b, c, col);
    }
  }
  return Finish(m, name);
}
}  // namespace

MeshPtr MeshBuilder::Box(const Vector3& size, const Color& col) {
  auto m = std::make_shared<Mesh>();
  const Vector3 h = size * 0.5f;
  const Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                        {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  // Corners are ordered so that the normal points out of the box. A face 2 wide and 3 high gets u
  // from 0 to 2 and v from 0 to 3.
  Quad4(*m, p[1], p[0], p[3], p[2], col, {size.x, size.y});  // -z
  Quad4(*m, p[4], p[5], p[6], p[7], col, {size.x, size.y});  // +z
  Quad4(*m, p[0], p[4], p[7], p[3], col, {size.z, size.y});  // -x
  Quad4(*m, p[5], p[1], p[2], p[6], col, {size.z, size.y});  // +x
  Quad4(*m, p[3], p[7], p[6], p[2], col, {size.x, size.z});  // +y
  Quad4(*m, p[0], p[1], p[5], p[4], col, {size.x, size.z});  // -y
  return Finish(m, "Box");
}

MeshPtr MeshBuilder::Cylinder(float r, float height, int segments, const Color& col) {
  const float h = height * 0.5f;
  // The first and last profile steps run level between axis and rim, which makes the two end caps.
  return Lathe({{0, -h}, {r, -h}, {r, h}, {0, h}}, segments, col, "Cylinder");
}

MeshPtr MeshBuilder::Cone(float r, float height, int segments, const Color& col) {
  const float h = height * 0.5f;
  return Lathe({{0, -h}, {r, -h}, {0, h}}, segments, col, "Cone");
}

MeshPtr MeshBuilder::Sphere(float r, int segments, int rings, const Color& col) {
  // With one ring both profile points would lie on the axis and no triangle would be left.
  rings = std::max(rings, 2);
  std::vector<Vector2> profile;
  for (int i = 0; i <= rings; ++i) {
    // Runs from the bottom pole to the top one: four rings give -90, -45, 0, 45 and 90 degrees.
    const float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
    profile.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  // The cosine of a rounded half pi is not exactly zero, so the poles are put on the axis by hand;
  // otherwise thin slivers would remain there.
  profile.front().x = 0;
  profile.back().x = 0;
  return Lathe(profile, segments, col, "Sphere");
}

MeshPtr MeshBuilder::Capsule(float r, float height, int segments, const Color& col) {
  // Half the straight part: height 2 and radius 0.5 give 0.5. A height below twice the radius
  // gives 0, hence a sphere of radius r.
  const float half = std::max(height * 0.5f - r, 0.0f);
  std::vector<Vector2> profile;
  const int cap = 3;
  for (int i = 0; i <= cap; ++i) {
    const float a = -Mathf::PI / 2 + Mathf::PI / 2 * static_cast<float>(i) / cap;
    profile.emplace_back(r * std::cos(a), -half + r * std::sin(a));
  }
  // This arc starts at radius r, where the lower one ended, so Lathe joins the two with the
  // straight wall.
  for (int i = 0; i <= cap; ++i) {
    const float a = Mathf::PI / 2 * static_cast<float>(i) / cap;
    profile.emplace_back(r * std::cos(a), half + r * std::sin(a));
  }
  profile.front().x = 0;
  profile.back().x = 0;
  return Lathe(profile, segments, col, "Capsule");
}

MeshPtr MeshBuilder::Plane(const Vector2& size, const Color& col, const Vector2& uvScale) {
  auto m = std::make_shared<Mesh>();
  const float x = size.x * 0.5f, z = size.y * 0.5f;
  Quad4(*m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, col, uvScale);
  return Finish(m, "Plane");
}

MeshPtr MeshBuilder::Quad(const Vector2& size, const Color& col) {
  auto m = std::make_shared<Mesh>();
  const float x = size.x * 0.5f, y = size.y * 0.5f;
  // Starting from +x makes the front face look toward -z.
  Quad4(*m, {x, -y, 0}, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, col);
  return Finish(m, "Quad");
}

MeshPtr MeshBuilder::Merge(const std::vector<Part>& parts) {
  auto m = std::make_shared<Mesh>();
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    const Mesh& src = *part.mesh;
    const auto base = static_cast<uint32_t>(m->positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale; it needs a nonzero
    // scale on each axis.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    for (size_t i = 0; i < src.positions.size(); ++i) {
      m->positions.push_back(Vector3(part.transform * Vector4(src.positions[i], 1.0f)));
      m->normals.push_back(glm::normalize(nm * (i < src.normals.size() ? src.normals[i] : Vector3(0, 1, 0))));
      m->colors.push_back((i < src.colors.size() ? src.colors[i] : Color(1.0f)) * part.tint);
      m->uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vector2(0.0f));
    }
    // Indices shift past the vertices already merged: after a 36-vertex box, index 0 becomes 36.
    for (uint32_t idx : src.indices) m->indices.push_back(base + idx);
  }
  return Finish(m, "Merged");
}

Matrix4 MeshBuilder::Place(const Vector3& position, const Vector3& euler, const Vector3& scale) {
  // Points are scaled, then rotated, then moved: with scale 2, no rotation and position (5, 0, 0),
  // the point (1, 0, 0) lands at (7, 0, 0).
  Matrix4 t = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(EulerToQuaternion(euler));
  return glm::scale(t, scale);
}

}  // namespace engine
