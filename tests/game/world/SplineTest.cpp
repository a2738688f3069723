// The crossing curve of off-mesh links and its layout from a link.
#include <gtest/gtest.h>

#include "engine/nav/OffMeshLink.h"
#include "game/world/NavMeshLinkSpline.h"
#include "game/world/Spline.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Vector3;
using game::Spline;

GameObject* Point(GameObject* parent, const char* name, Vector3 at) {
  GameObject* g = GameObject::Create(name, parent->transform());
  g->transform()->SetPosition(at);
  return g;
}

// Leaving out the middle keeps _middle unset, which gives the incomplete spline that the SetPoints
// test needs.
Spline* MakeSpline(Vector3 s, Vector3 m, Vector3 e, bool withMiddle = true) {
  GameObject* root = GameObject::Create("Spline");
  auto* spline = root->AddComponent<Spline>();
  spline->_start = Point(root, "Start", s);
  if (withMiddle) spline->_middle = Point(root, "Middle", m);
  spline->_end = Point(root, "End", e);
  return spline;
}

// The limit is on the length of the difference, so the errors of the three axes count together.
void Near(const Vector3& a, const Vector3& b) { EXPECT_LT(glm::length(a - b), 1e-5f) << a.x << " " << a.y << " " << a.z; }

TEST(Spline, TheCurveRunsFromStartToEndPulledByTheMiddleWithTheFractionClamped) {
  testing_support::TestEngine t;
  Spline* s = MakeSpline({0, 0, 0}, {0, 2, 1}, {0, 0, 2});
  struct Case {
    float v;
    Vector3 want;
  };
  // The expected values are those of a quadratic Bezier, (1-v)²·start + 2v(1-v)·middle + v²·end.
  // At 0.25 the middle weighs 0.375 and the end 0.0625, so y = 0.375 · 2 = 0.75 and z = 0.375 +
  // 0.125 = 0.5. Fractions outside 0 to 1 give the nearer end.
  const Case cases[] = {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 2}},   {-0.3f, {0, 0, 0}},
                        {1.7f, {0, 0, 2}}, {0.5f, {0, 1, 1}},   {0.25f, {0, 0.75f, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    Near(s->CalculatePosition(c.v), c.want);
  }
  // The points are read at each evaluation.
  s->_end->transform()->SetPosition({0, 0, 4});
  Near(s->CalculatePosition(1.0f), {0, 0, 4});
}

TEST(Spline, ACustomStartOrEndReplacesThatPointOnly) {
  testing_support::TestEngine t;
  Spline* s = MakeSpline({0, 0, 0}, {0, 2, 1}, {0, 0, 2});
  const Vector3 p0(5, 1, 0);
  Near(s->CalculatePositionCustomStart(0.0f, p0), p0);
  Near(s->CalculatePositionCustomStart(1.0f, p0), {0, 0, 2});
  // The weights at one half are 0.25, 0.5 and 0.25, which gives (1.25, 1.25, 1).
  Near(s->CalculatePositionCustomStart(0.5f, p0), p0 * 0.25f + Vector3(0, 2, 1) * 0.5f + Vector3(0, 0, 2) * 0.25f);
  Near(s->CalculatePositionCustomEnd(1.0f, p0), p0);
  Near(s->CalculatePositionCustomEnd(0.0f, p0), {0, 0, 0});
  // The spline's own start is the origin, so its quarter adds nothing and is left out of the sum.
  Near(s->CalculatePositionCustomEnd(0.5f, p0), Vector3(0, 2, 1) * 0.5f + p0 * 0.25f);
}

TEST(Spline, SetPointsMovesAllThreeOrNothingWhenOneIsMissing) {
  testing_support::TestEngine t;
  Spline* full = MakeSpline({0, 0, 0}, {0, 2, 1}, {0, 0, 2});
  full->SetPoints({1, 0, 0}, {1, 3, 1}, {1, 0, 2});
  Near(full->CalculatePosition(0.5f), {1, 1.5f, 1});
  Spline* gap = MakeSpline({0, 0, 0}, {0, 2, 1}, {0, 0, 2}, /*withMiddle=*/false);
  gap->SetPoints({1, 0, 0}, {1, 3, 1}, {1, 0, 2});
  // Both ends stay where they were built, so the check for a missing point has to come before the
  // first move.
  Near(gap->_start->transform()->position(), {0, 0, 0});
  Near(gap->_end->transform()->position(), {0, 0, 2});
}

TEST(NavMeshLinkSpline, LayOutPutsTheCurveOnTheLinksEndsWithItsMiddleRaised) {
  testing_support::TestEngine t;
  Spline* s = MakeSpline({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
  GameObject* linkObject = GameObject::Create("Link");
  linkObject->transform()->SetPosition({10, 0, 0});
  auto* link = linkObject->AddComponent<engine::OffMeshLink>();
  // The link's points are offsets from its object, so with the object at x = 10 the end (4, 3, 0)
  // lands on (14, 3, 0).
  link->startPoint = {0, 0, 0};
  link->endPoint = {4, 3, 0};
  auto* layout = linkObject->AddComponent<game::NavMeshLinkSpline>();
  layout->_splineVisualization = s;
  layout->_navMeshLinkData = link;
  layout->_heightOffset = 1.0f;
  layout->_placementOffset = 0.25f;
  layout->LayOut();
  Near(s->CalculatePosition(0.0f), {10, 0, 0});
  Near(s->CalculatePosition(1.0f), {14, 3, 0});
  // A placement of 0.25 puts x a quarter of the way from 10 to 14, at 11. The height is the upper
  // end's 3 plus the offset 1, not the 0.75 found a quarter of the way up plus 1.
  Near(s->_middle->transform()->position(), {11, 4, 0});
}

}  // namespace
