#pragma once
#include "engine/core/Engine.h"

namespace game {

// The curved path an enemy follows across an off-mesh link (a jump onto a roof, over a
// fence): a quadratic Bezier from `_start` through the pull of `_middle` to `_end`. The
// three points are child objects whose world positions are read at each evaluation.
// Hooks: none. Reads no configuration.
class Spline : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _start, _middle, _end;
  bool showGizmos = true;  // editor display only

  // The point at fraction t (clamped to 0..1) of the curve: S at 0, E at 1.
  engine::Vector3 CalculatePosition(float interpolationAmount01) const;
  // The same with `startPosition` in place of the start point (crossing from the start side).
  engine::Vector3 CalculatePositionCustomStart(float interpolationAmount01, const engine::Vector3& startPosition) const;
  // The same with `endPosition` in place of the end point (crossing from the end side).
  engine::Vector3 CalculatePositionCustomEnd(float interpolationAmount01, const engine::Vector3& endPosition) const;
  // Moves the three points; does nothing unless all three are set.
  void SetPoints(const engine::Vector3& startPoint, const engine::Vector3& midPointPosition,
                 const engine::Vector3& endPoint);

  // The curve through s and e pulled towards m, at t clamped to 0..1.
  static engine::Vector3 Evaluate(const engine::Vector3& s, const engine::Vector3& m, const engine::Vector3& e, float t);

 private:
  // A missing point reads as the spline's own position (a scene error, not a crash).
  engine::Vector3 PointOf(const engine::Ref<engine::GameObject>& p) const;
};

}  // namespace game
