#pragma once
// One navigation tile from triangles: the Recast pipeline (voxelise, filter, regions,
// contours, polygons, detail) and Detour's tile data. A pure function of its input, so it
// runs on the streaming worker as well as inline, and the bench times it alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

// An off-mesh connection stored in a tile: the tile that holds its start point.
struct TileLink {
  Vector3 start{0.0f}, end{0.0f};  // world positions
  float radius = 1.0f;             // how far from the mesh an end may lie
  bool bidirectional = true;
  uint32_t userId = 0;  // the link's number in the module
};

struct TileInput {
  int tx = 0, tz = 0;
  // World-space triangles: three floats a vertex, three indices a triangle.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<TileLink> links;
  float minY = 0.0f, maxY = 0.0f;  // the height range the tile covers
};

struct DetourFree {
  void operator()(unsigned char* p) const;
};

struct TileOutput {
  std::unique_ptr<unsigned char, DetourFree> data;  // Detour tile data; empty: nothing walkable
  int size = 0;
  int polys = 0;
};

// The x-z bounds of tile (tx, tz), without the border.
void TileBounds(const NavMeshSettings& s, int tx, int tz, float bmin[3], float bmax[3]);
// How far beyond a tile's edge geometry still shapes it (the erosion border).
float TileBorder(const NavMeshSettings& s);

TileOutput BuildTile(const NavMeshSettings& s, const TileInput& in);

}  // namespace engine
