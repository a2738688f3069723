#pragma once
// How the navigation mesh is built and streamed: the agent it is carved for, the voxel
// and tile sizes Recast works in, and how far around the focus (the player) tiles live.
//
// The mesh is cut into square tiles of `tileSize` cells of `cellSize` on the x-z plane,
// tile (0, 0) starting at the world origin. Tiles whose nearest point lies within
// `loadDistance` of the focus are built; built tiles are kept until they lie beyond
// `unloadDistance`, so a focus moving to and fro across one distance does not build and
// drop the same tile over and over.
namespace engine {

struct NavMeshSettings {
  // --- the agent the mesh is carved for ---
  float agentHeight = 2.0f;     // [Units: wu] [Limit: > 0] headroom a polygon needs
  float agentRadius = 0.5f;     // [Units: wu] [Limit: >= 0] walls are kept this far away
  float agentMaxClimb = 0.45f;  // [Units: wu] [Limit: >= 0] steps taller than this are walls
  float agentMaxSlope = 45.0f;  // [Units: degrees] [Limit: 0..90] steeper ground is not walkable

  // --- voxels and tiles ---
  float cellSize = 0.3f;    // [Units: wu] [Limit: > 0] x-z voxel size
  float cellHeight = 0.2f;  // [Units: wu] [Limit: > 0] y voxel size
  int tileSize = 48;        // [Units: cells] [Limit: 16..256] one tile's edge

  // --- streaming ---
  float loadDistance = 70.0f;    // [Units: wu] tiles this near the focus are built
  float unloadDistance = 95.0f;  // [Units: wu] [Limit: > loadDistance] built tiles farther are removed
  int maxTileBuildsPerFrame = 2;  // [Limit: >= 1] tile builds handed out per frame
  // A build handed out at frame N joins the mesh at frame N + this, whatever the worker's
  // speed: the mesh a seeded run sees does not depend on the machine. The main thread
  // waits only when the worker is late.
  // At 60 frames a second the default is a third of a second: time enough for the workers
  // to have a build done by its frame when the game runs far faster than real time
  // (headless), so the main thread does not wait on them; the train moves some 7 m in it.
  int buildLatencyFrames = 20;  // [Units: frames] [Limit: >= 0]
  // Builds run on worker threads; off, they run inline (same frames, same results).
  bool worker = true;
  int workerThreads = 3;  // [Limit: >= 1] threads building tiles when `worker` is on

  // --- agents ---
  int maxAgents = 256;        // [Limit: >= 1]
  float maxAgentRadius = 2.0f;  // [Units: wu] agents are added with at most this radius
  // A frame longer than this moves agents only this far in time, so a stall does not
  // scatter them through walls.
  float maxCrowdStep = 0.1f;  // [Units: s]

  float tileWidth() const { return cellSize * float(tileSize); }
};

}  // namespace engine
