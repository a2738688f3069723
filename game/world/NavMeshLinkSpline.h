#pragma once
#include "engine/core/Engine.h"

namespace engine {
class OffMeshLink;
}

namespace game {

class Spline;

// Authoring data beside an off-mesh link: which spline draws its crossing and how that
// spline is laid out. Nothing in the running game reads it; templates call LayOut once
// when they build a link, so the curve always matches the link's ends.
// Hooks: none. Reads no configuration.
class NavMeshLinkSpline : public engine::Behaviour {
 public:
  engine::Ref<Spline> _splineVisualization;
  engine::Ref<engine::OffMeshLink> _navMeshLinkData;
  float _heightOffset = 1.0f;     // [Units: wu] the middle point this far above the higher end
  float _placementOffset = 0.5f;  // [Limit: 0..1] the middle point's place along the link

  // Puts the spline's start and end on the link's ends and its middle point at
  // `_placementOffset` along the link, `_heightOffset` above the higher end. Does nothing
  // unless both references are set.
  void LayOut();
};

}  // namespace game
