/*
 * Gathers a building's pieces in two parallel lists, then turns each list into one mesh. Box feeds
 * the drawn parts and, if solid, the solids; Mesh feeds only the parts, and Wall breaks down into
 * Box calls. Build and Collision read the lists as they stand, so adding or turning pieces has to
 * come first.
 */
#include "content/templates/Blocks.h"

#include <algorithm>


namespace content {

void Blocks::Box(const Vector3& center, const Vector3& size, const Color& color, bool solid, const Vector3& degrees) {
  parts.push_back(At(MeshBuilder::Box(size, color), center, degrees));
  if (solid) solids.push_back({center, size, degrees});
}

void Blocks::Mesh(MeshPtr mesh, const Vector3& at, const Vector3& degrees) { parts.push_back(At(std::move(mesh), at, degrees)); }

void Blocks::Wall(bool alongX, float at, float a, float b, float foot, float height, float thickness, const Color& color,
                  const std::vector<Opening>& openings) {
  auto piece = [&](float from, float to, float bottom, float top) {
    // Drops slivers: a door with bottom 0 has nothing under it, and an opening reaching the wall's
    // top has no lintel.
    if (to - from < 0.01f || top - bottom < 0.01f) return;
    const float mid = (from + to) * 0.5f, len = to - from, h = top - bottom;
    const Vector3 c = alongX ? Vector3(mid, foot + bottom + h * 0.5f, at) : Vector3(at, foot + bottom + h * 0.5f, mid);
    const Vector3 s = alongX ? Vector3(len, h, thickness) : Vector3(thickness, h, len);
    Box(c, s, color);
  };
  std::vector<Opening> cuts = openings;
  // The sweep below runs one way, so openings must be in order; they must also not overlap, or
  // one's filler boxes would block another.
  std::sort(cuts.begin(), cuts.end(), [](const Opening& l, const Opening& r) { return l.from < r.from; });
  float cursor = std::min(a, b);
  for (const Opening& o : cuts) {
    piece(cursor, o.from, 0.0f, height);
    piece(o.from, o.to, 0.0f, o.bottom);  // under a window
    piece(o.from, o.to, o.top, height);   // the lintel
    cursor = o.to;
  }
  piece(cursor, std::max(a, b), 0.0f, height);
}

MeshPtr Blocks::Build(const char* name) const {
  MeshPtr m = MeshBuilder::Merge(parts);
  m->name = name;
  return m;
}

std::shared_ptr<engine::CollisionMesh> Blocks::Collision() const {
  auto mesh = std::make_shared<engine::CollisionMesh>();
  // The 12 triangles of a unit box, wound outwards.
  static const int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const Solid& s : solids) {
    const Matrix4 m = MeshBuilder::Place(s.center, s.degrees);
    const uint32_t base = uint32_t(mesh->vertices.size());
    for (int k = 0; k < 8; ++k) {
      // Bits 0, 1 and 2 of k pick the x, y and z side: k = 5 is +x, -y, +z. kFaces relies on this
      // numbering.
      const Vector3 corner((k & 1 ? 0.5f : -0.5f) * s.size.x, (k & 2 ? 0.5f : -0.5f) * s.size.y, (k & 4 ? 0.5f : -0.5f) * s.size.z);
      mesh->vertices.push_back(Vector3(m * engine::Vector4(corner, 1.0f)));
    }
    for (const auto& f : kFaces)
      for (int i : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh->indices.push_back(base + uint32_t(i));
  }
  return mesh;
}

}  // namespace content
