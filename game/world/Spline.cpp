/*
 * Evaluates the curve by repeated linear interpolation, reading the control points from their
 * objects on each call, so moving a point reshapes the curve at once. The custom variants swap one
 * end for that call and leave the stored points alone.
 */
#include "game/world/Spline.h"

namespace game {
using engine::Vector3;

Vector3 Spline::Evaluate(const Vector3& s, const Vector3& m, const Vector3& e, float v) {
  const float t = engine::Mathf::Clamp01(v);
  const Vector3 a = s + (m - s) * t;
  const Vector3 b = m + (e - m) * t;
  // Blending the two blends gives the quadratic, in which m only pulls. With heights 0, 1, 0 and t
  // 0.5, a and b are both 0.5, so the curve peaks at 0.5, not 1.
  return a + (b - a) * t;
}

Vector3 Spline::PointOf(const engine::Ref<engine::GameObject>& p) const {
  if (engine::GameObject* g = p.Get()) return g->transform()->position();
  return transform()->position();
}

Vector3 Spline::CalculatePosition(float t) const { return Evaluate(PointOf(_start), PointOf(_middle), PointOf(_end), t); }

Vector3 Spline::CalculatePositionCustomStart(float t, const Vector3& startPosition) const {
  return Evaluate(startPosition, PointOf(_middle), PointOf(_end), t);
}

Vector3 Spline::CalculatePositionCustomEnd(float t, const Vector3& endPosition) const {
  return Evaluate(PointOf(_start), PointOf(_middle), endPosition, t);
}

void Spline::SetPoints(const Vector3& startPoint, const Vector3& midPointPosition, const Vector3& endPoint) {
  engine::GameObject *s = _start.Get(), *m = _middle.Get(), *e = _end.Get();
  if (!s || !m || !e) return;
  s->transform()->SetPosition(startPoint);
  m->transform()->SetPosition(midPointPosition);
  e->transform()->SetPosition(endPoint);
}

}  // namespace game
