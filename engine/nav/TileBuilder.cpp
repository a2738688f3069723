#include "engine/nav/TileBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Owners for Recast's intermediate results.
struct Heightfield {
  rcHeightfield* p = rcAllocHeightfield();
  ~Heightfield() { rcFreeHeightField(p); }
};
struct Compact {
  rcCompactHeightfield* p = rcAllocCompactHeightfield();
  ~Compact() { rcFreeCompactHeightfield(p); }
};
struct Contours {
  rcContourSet* p = rcAllocContourSet();
  ~Contours() { rcFreeContourSet(p); }
};
struct PolyMesh {
  rcPolyMesh* p = rcAllocPolyMesh();
  ~PolyMesh() { rcFreePolyMesh(p); }
};
struct Detail {
  rcPolyMeshDetail* p = rcAllocPolyMeshDetail();
  ~Detail() { rcFreePolyMeshDetail(p); }
};

int BorderCells(const NavMeshSettings& s) { return int(std::ceil(s.agentRadius / s.cellSize)) + 3; }

}  // namespace

void DetourFree::operator()(unsigned char* p) const { dtFree(p); }

float TileBorder(const NavMeshSettings& s) { return float(BorderCells(s)) * s.cellSize; }

void TileBounds(const NavMeshSettings& s, int tx, int tz, float bmin[3], float bmax[3]) {
  const float w = s.tileWidth();
  bmin[0] = float(tx) * w;
  bmin[1] = 0.0f;
  bmin[2] = float(tz) * w;
  bmax[0] = float(tx + 1) * w;
  bmax[1] = 0.0f;
  bmax[2] = float(tz + 1) * w;
}

TileOutput BuildTile(const NavMeshSettings& s, const TileInput& in) {
  TileOutput out;
  const int nverts = int(in.verts.size() / 3), ntris = int(in.tris.size() / 3);
  if (ntris == 0) return out;

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = BorderCells(s);
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  TileBounds(s, in.tx, in.tz, cfg.bmin, cfg.bmax);
  // Recast puts a span's walkable top at the upper face of the voxel the surface falls in,
  // up to one voxel above the real floor. The vertical grid is shifted half a voxel off
  // the world's multiples of the cell height (the same for every tile) and the finished
  // mesh lowered by that half voxel: a floor on a multiple lies exactly on the mesh, any
  // other within half a voxel of it.
  const float halfVoxel = 0.5f * cfg.ch;
  cfg.bmin[1] = std::floor(in.minY / cfg.ch) * cfg.ch - halfVoxel;
  cfg.bmax[1] = in.maxY;
  const float pad = float(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] -= pad;
  cfg.bmin[2] -= pad;
  cfg.bmax[0] += pad;
  cfg.bmax[2] += pad;

  rcContext ctx(false);
  Heightfield solid;
  if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return out;
  std::vector<unsigned char> areas(size_t(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nverts, in.tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, in.verts.data(), nverts, in.tris.data(), areas.data(), ntris, *solid.p,
                            cfg.walkableClimb))
    return out;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

  Compact chf;
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p)) return out;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return out;
  // Monotone regions: no distance field, about 1.6 times cheaper than watershed (bench_nav),
  // and the line's open country has few holes for its long thin polygons to matter.
  if (!rcBuildRegionsMonotone(&ctx, *chf.p, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return out;

  Contours cset;
  if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) return out;
  if (cset.p->nconts == 0) return out;
  PolyMesh pmesh;
  if (!rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return out;
  Detail dmesh;
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
    return out;
  if (pmesh.p->npolys == 0 || pmesh.p->nverts >= 0xffff) return out;
  for (int i = 0; i < dmesh.p->nverts; ++i) dmesh.p->verts[i * 3 + 1] -= halfVoxel;

  // One area for all walkable ground; a polygon's flags must be non-zero or the default
  // query filter skips it.
  for (int i = 0; i < pmesh.p->npolys; ++i) {
    pmesh.p->areas[i] = 0;
    pmesh.p->flags[i] = 1;
  }

  const int nlinks = int(in.links.size());
  const size_t n = in.links.size();
  std::vector<float> linkVerts(n * 6);
  std::vector<float> linkRad(n);
  std::vector<unsigned char> linkDir(n);
  std::vector<unsigned char> linkArea(n, 1);
  std::vector<unsigned short> linkFlags(n, 1);
  std::vector<unsigned int> linkId(n);
  for (int i = 0; i < nlinks; ++i) {
    const TileLink& l = in.links[size_t(i)];
    float* v = &linkVerts[size_t(i) * 6];
    v[0] = l.start.x, v[1] = l.start.y, v[2] = l.start.z;
    v[3] = l.end.x, v[4] = l.end.y, v[5] = l.end.z;
    linkRad[size_t(i)] = l.radius;
    linkDir[size_t(i)] = l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0;
    linkId[size_t(i)] = l.userId;
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  if (nlinks > 0) {
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRad.data();
    params.offMeshConDir = linkDir.data();
    params.offMeshConAreas = linkArea.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConUserID = linkId.data();
    params.offMeshConCount = nlinks;
  }
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = in.tx;
  params.tileY = in.tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.bmin[1] -= halfVoxel;  // the polygons' quantised heights count from here
  params.bmax[1] -= halfVoxel;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return out;
  out.data.reset(data);
  out.size = size;
  out.polys = pmesh.p->npolys;
  return out;
}

}  // namespace engine
