#pragma once
// The navigation mesh of the current engine: queries, the focus the tiles stream around,
// and a few counts. Every call is a no-op (false, 0) in an engine without navigation.
#include "engine/core/Math.h"

namespace engine {

struct NavMeshHit {
  Vector3 position{0.0f};  // the point of the mesh nearest the query
  float distance = 0.0f;   // from the query point
  bool hit = false;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // The point of the mesh nearest `position` within `maxDistance` (a sphere), over
  // `areaMask`'s areas; false when none lies that near.
  static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
  static NavMeshHit SamplePosition(const Vector3& position, float maxDistance) {
    NavMeshHit h;
    SamplePosition(position, h, maxDistance);
    return h;
  }

  // Tiles are built around this point (the player). Until it is set, around the main
  // camera, or the origin when there is none.
  static void SetFocus(const Vector3& position);
  // Builds every tile the focus wants now, waiting for them (scene set-up and tests).
  static void BuildNow();

  static int tileCount();     // tiles in the mesh
  static int pendingTiles();  // tiles wanted and not built yet
  static int agentCount();    // agents on the mesh
};

}  // namespace engine
