#pragma once
// The live mesh renderers sorted by where they are, so the render module culls whole
// regions of the world at a time and looks only at the renderers of the cells it may see:
// a long streamed line keeps thousands of renderers behind the camera at no cost per frame.
//
// Renderers sit in square cells over the ground plane (x, z), cells in larger regions;
// each cell and region keeps the box that holds all its renderers' world bounds. A
// renderer's world bounds are cached and recomputed when its transform reports a move (the
// grid watches the transforms, see TransformWatcher), after a Mesh::MarkChanged of a mesh
// whose bounds it keeps (a mesh built and edited before it is drawn costs nothing here),
// and when the render module finds a visited renderer's mesh swapped; a renderer without
// a mesh waits outside the grid until it gets one. A mesh swapped on a renderer in a cell out of
// view, without a move, is seen once that cell is next looked at.
// MeshRenderer's OnEnable / OnDisable add and remove entries; like LiveList it is global.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

class RenderGrid {
 public:
  struct Entry;
  static constexpr float kCellSize = 64.0f;
  static constexpr float kRegionSize = 1024.0f;

  static void Add(MeshRenderer* r);
  static void Remove(MeshRenderer* r);

  // Every renderer (with a mesh) not in a region or cell lying wholly outside one of
  // `planes` (camera-relative, inside >= 0, as seen from `cameraPosition`). Returns how many
  // renderers with a mesh were passed over that way.
  static int Gather(const std::array<Vector4, 6>& planes, const Vector3& cameraPosition,
                    std::vector<MeshRenderer*>& out);
  // The render module saw the renderer's mesh change: its cached bounds follow.
  static void MeshChanged(MeshRenderer* r);
  // Whether the cached bounds were made from the renderer's current mesh.
  static bool Current(const MeshRenderer* r);
  // The cached bounds, widened for rounding, lie wholly outside one of the planes: the
  // renderer's exact bounds do too. Valid after Gather in the same frame.
  static bool SurelyOutside(const MeshRenderer* r, const std::array<Vector4, 6>& planes, const Vector3& cameraPosition);
};

}  // namespace engine
