#pragma once
// Triangle mesh data kept on the CPU: positions, normals, vertex colours, uvs and indices.
// Shared between renderers through std::shared_ptr; the renderer uploads it to the GPU
// when first drawn and again whenever `version()` changes (call MarkChanged after edits).
// Low-poly content is built flat-shaded: each face has its own vertices.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box given by its centre and half sizes.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // The box that holds this one after `m` (a local-to-world matrix).
  Bounds Transformed(const Matrix4& m) const;
};

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;   // one per position
  std::vector<Color> colors;      // one per position; white when empty
  std::vector<Vector2> uvs;       // one per position; zero when empty
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from the front
  // Skinning: per position, the bone it follows (an index into MeshRenderer::bones); empty
  // for a rigid mesh.
  std::vector<uint8_t> bones;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  const Bounds& bounds() const { return _bounds; }

  // Face normals for every triangle (flat shading; vertices shared by faces get an average).
  void RecalculateNormals();
  void RecalculateBounds();
  // Fills missing colours and uvs, recomputes the bounds and bumps the version.
  void MarkChanged();
  uint64_t version() const { return _version; }
  // How many MarkChanged calls meshes have had since bounds made from them were kept
  // (KeepBounds): caches of bounds check it. Meshes built while content streams in are
  // edited before anything keeps their bounds, and leave the caches alone.
  static uint64_t changeCount() { return s_changes; }
  // Something (the render grid) keeps bounds made from this mesh: its edits count from now.
  void KeepBounds() const { _boundsKept = true; }
  // A process-unique id, so GPU copies can be keyed without holding the mesh alive.
  uint64_t id() const { return _id; }

  Mesh();

 private:
  Bounds _bounds;
  uint64_t _version = 1;
  mutable bool _boundsKept = false;
  static inline uint64_t s_changes = 0;
  uint64_t _id;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
