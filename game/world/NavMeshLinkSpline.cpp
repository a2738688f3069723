/*
 * Derives a spline's three points from a link's world-space ends and two offsets.
 */
#include "game/world/NavMeshLinkSpline.h"

#include <algorithm>

#include "engine/nav/OffMeshLink.h"
#include "game/world/Spline.h"

namespace game {

void NavMeshLinkSpline::LayOut() {
  Spline* spline = _splineVisualization.Get();
  engine::OffMeshLink* link = _navMeshLinkData.Get();
  if (!spline || !link) return;
  const engine::Vector3 s = link->startWorld(), e = link->endWorld();
  engine::Vector3 m = s + (e - s) * engine::Mathf::Clamp01(_placementOffset);
  // Replaces the interpolated height: ends at 0 and 3 with an offset of 1 put the middle at 4.
  m.y = std::max(s.y, e.y) + _heightOffset;
  spline->SetPoints(s, m, e);
}

}  // namespace game
