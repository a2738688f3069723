#pragma once
// Plugs the navigation mesh into the engine's frame. At the start of every frame
// (BeginFrame) it streams tiles around the focus and moves the crowd:
//   1. tiles beyond unloadDistance leave the mesh (removals first, so their slots are free);
//   2. builds due this frame join the mesh (waiting for the worker only if it is late);
//   3. wanted tiles (within loadDistance, touching a source or a link) are handed out to
//      be built, nearest first, at most maxTileBuildsPerFrame a frame;
//   4. the crowd moves every agent by the frame's time (clamped) and the agents' objects
//      follow.
// A source or link that comes, goes or moves marks the tiles it touches for a rebuild; a
// build that was already under way for such a tile is thrown away when it comes back.
// Adds `nav` to the state dump: `tiles`, `pendingTiles`, `tilesBuilt`, `agents`, `sources`,
// `links`.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class NavAgent;
class NavMeshSource;
class OffMeshLink;
struct NavMeshHit;
struct OffMeshLinkData;
struct TileInput;

class NavMeshModule : public EngineModule {
 public:
  explicit NavMeshModule(const NavMeshSettings& settings = {});
  ~NavMeshModule() override;

  // The module of the current engine (Engine::current), or nullptr.
  static NavMeshModule* instance();

  const char* Name() const override { return "nav"; }
  FramePlace Place() const override { return FramePlace::Navigation; }
  void BeginFrame() override;
  void SceneLoaded() override;
  void Dump(nlohmann::json& root) override;

  const NavMeshSettings& settings() const { return _settings; }
  // The streaming distances and the build budget are read every frame and may be changed
  // between frames (benches switch the mesh off with a load distance of 0).
  NavMeshSettings& settings() { return _settings; }
  // What tile (tx, tz) would be built from now (the bench times BuildTile on it).
  void GatherTile(int tx, int tz, TileInput& out) const;

  // --- used by NavMesh, the components and tests ---
  void SetFocus(const Vector3& p);
  void BuildNow();
  bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance) const;
  int tileCount() const;
  int pendingTiles() const;
  int64_t tilesBuilt() const;  // builds that joined the mesh so far
  int agentCount() const;

  void AddSource(NavMeshSource& s);
  void RemoveSource(NavMeshSource& s);
  void AddLink(OffMeshLink& l);
  void RemoveLink(OffMeshLink& l);
  OffMeshLink* LinkById(uint32_t id) const;

  void AddAgent(NavAgent& a);
  void RemoveAgent(NavAgent& a);
  bool SetDestination(NavAgent& a, const Vector3& target);
  void ResetPath(NavAgent& a);
  bool Warp(NavAgent& a, const Vector3& position);
  void CompleteOffMeshLink(NavAgent& a);
  bool HasPath(const NavAgent& a) const;
  bool PathPending(const NavAgent& a) const;
  bool OnMesh(const NavAgent& a) const;
  Vector3 Velocity(const NavAgent& a) const;

 private:
  struct Impl;
  NavMeshSettings _settings;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
