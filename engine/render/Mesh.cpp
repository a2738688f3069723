/*
 * Turns edited positions and indices into the derived data that drawing relies on, with
 * MarkChanged as the closing step after an edit.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Bounds Bounds::Transformed(const Matrix4& m) const {
  const Vector3 c = Vector3(m * Vector4(center, 1.0f));
  Vector3 e(0.0f);
  // Absolute values sum each axis's furthest reach: half sizes of 1 turned 45 degrees about z
  // become about 1.41 in x and y.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
  return Bounds{c, e};
}

Mesh::Mesh() : _id(g_nextId++) {}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0.0f));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more at
    // shared vertices.
    const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    const float l = glm::length(n);
    n = l > 1e-12f ? n / l : Vector3(0, 1, 0);
  }
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    _bounds = Bounds{};
    return;
  }
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  _bounds = Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::MarkChanged() {
  // Moving positions without changing their count keeps the old normals, so call
  // RecalculateNormals before this.
  if (normals.size() != positions.size()) RecalculateNormals();
  colors.resize(positions.size(), Color(1.0f));
  uvs.resize(positions.size(), Vector2(0.0f));
  RecalculateBounds();
  ++_version;
  if (_boundsKept) ++s_changes;
}

}  // namespace engine
