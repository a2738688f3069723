// Queries: every one honours its layer mask and its trigger choice; hit records.
#include <algorithm>

#include "engine/core/Engine.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using Q = QueryTriggerInteraction;

// Along +z from the origin: a wall, a trigger zone, a box on IgnoreRaycast, and a body on
// Item with a child collider on HandItem.
struct QueryTest : PhysicsTest {
  // Kept so tests can compare hit.rigidbody() with it, since hits on the parented Handle are
  // expected to report this body too.
  RigidBody* crate = nullptr;
  void SetUp() override {
    StaticBox("Wall", {0, 0, 5}, {2, 2, 1});
    StaticBox("Zone", {0, 0, 10}, {2, 2, 1}, Layer::Zone, true);
    StaticBox("Hidden", {0, 0, 15}, {2, 2, 1}, Layer::IgnoreRaycast);
    crate = Body<BoxCollider>("Crate", {0, 0, 20}, false, Layer::Item);
    // With gravity on, the crate would drop during the step below and later tests would no longer
    // find it centred on the ray.
    crate->useGravity = false;
    GameObject* handle = StaticBox("Handle", {0, 0, 25}, {2, 2, 1}, Layer::HandItem);
    // Handle is placed in world space first and then parented. The tests expect its near face at z
    // = 24.5, so parenting has to keep the world position.
    handle->transform()->SetParent(crate->transform());
    Steps(1);
  }
};

// Keeps the order the query returned, so a comparison against it also checks the sorting by
// distance.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->gameObject()->name);
  return out;
}
// Takes the vector by value, so the caller's list keeps its order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}
// Overlap results are compared as a set: the names come back sorted, so expected lists must be
// written alphabetically.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->gameObject()->name);
  return Sorted(out);
}

const Vector3 kOrigin(0.0f), kForward(0, 0, 1);
const LayerMask kDefault = LayerMask::DefaultRaycastLayers();

TEST_F(QueryTest, RaycastFirstHitHonoursMaskAndTriggers) {
  struct Case {
    LayerMask mask;
    Q triggers;
    const char* expected;  // "" for no hit
  };
  const Case cases[] = {
      {kDefault, Q::UseGlobal, "Wall"},
      {LayerMask::Of(Layer::Zone), Q::Ignore, ""},
      {LayerMask::Of(Layer::Zone), Q::Collide, "Zone"},
      {LayerMask::Of(Layer::Zone), Q::UseGlobal, "Zone"},  // queriesHitTriggers is on by default
      {LayerMask::Of(Layer::IgnoreRaycast), Q::UseGlobal, "Hidden"},
      {LayerMask::Of(Layer::Item), Q::UseGlobal, "Crate"},
      {LayerMask::Of(Layer::HandItem), Q::UseGlobal, "Handle"},  // a child of a compound
      {LayerMask::Of(Layer::Water), Q::Collide, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    RaycastHit hit;
    // The direction has length 3 here and length 1 in the calls further down, so the table also
    // covers a direction that is not normalised.
    const bool found = Physics::Raycast(kOrigin, kForward * 3.0f, hit, Physics::Infinity, c.mask, c.triggers);
    // The collider is read only after a hit; on a miss the record may hold none.
    EXPECT_EQ(found ? hit.collider->gameObject()->name : std::string(), c.expected);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{kOrigin, kForward}, hit));
  // The wall is centred at z = 5 with depth 1, so its near face is at 5 - 0.5 = 4.5 and its normal
  // points back at the ray.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_FALSE(Physics::Raycast(kOrigin, kForward, hit, 4.0f));  // too short
  ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit, 100, LayerMask::Of(Layer::HandItem)));
  // Handle has no RigidBody of its own, so the hit must report the body of its parent.
  EXPECT_EQ(hit.rigidbody(), crate);
  EXPECT_NEAR(hit.distance, 24.5f, 1e-3f);
}

TEST_F(QueryTest, RaycastAllAndSphereCastAllHonourMaskAndTriggers) {
  struct Case {
    const char* name;
    LayerMask mask;
    Q triggers;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"default, triggers", kDefault, Q::Collide, {"Wall", "Zone", "Crate", "Handle"}},
      {"default, no triggers", kDefault, Q::Ignore, {"Wall", "Crate", "Handle"}},
      {"all layers", LayerMask::All(), Q::Ignore, {"Wall", "Hidden", "Crate", "Handle"}},
      {"item only", LayerMask::Of(Layer::Item), Q::Collide, {"Crate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ray results are compared in order, nearest first. The sweep results are sorted on both
    // sides, so this line checks only which colliders were met.
    EXPECT_EQ(Names(Physics::RaycastAll(kOrigin, kForward, 100, c.mask, c.triggers)), c.expected);
    EXPECT_EQ(Sorted(Names(Physics::SphereCastAll(kOrigin, 0.5f, kForward, 100, c.mask, c.triggers))), Sorted(c.expected));
  }
  const auto hits = Physics::RaycastAll(kOrigin, kForward, 100, kDefault, Q::Ignore);
  // Stops the test before hits[1] is read from a shorter list. That entry is the crate, a unit box
  // at z = 20 with its near face at 19.5.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[1].distance, 19.5f, 1e-3f);
  const auto swept = Physics::SphereCastAll(kOrigin, 0.5f, kForward, 100, LayerMask::Of(Layer::Default));
  ASSERT_EQ(swept.size(), 1u);
  // The distance is how far the centre travels, not how far the surface is: 4.5 - 0.5 radius =
  // 4.0.
  EXPECT_NEAR(swept[0].distance, 4.0f, 1e-2f);  // the sphere's front touches at z = 4.5
  EXPECT_NEAR(swept[0].point.z, 4.5f, 1e-2f);
}

TEST_F(QueryTest, OverlapAndCheckSphereHonourMaskAndTriggers) {
  struct Case {
    LayerMask mask;
    Q triggers;
    std::vector<std::string> expected;
  };
  const Vector3 centre(0, 0, 10);
  const Case cases[] = {
      {LayerMask::All(), Q::Ignore, {"Hidden", "Wall"}},
      {LayerMask::All(), Q::Collide, {"Hidden", "Wall", "Zone"}},
      {kDefault, Q::Collide, {"Wall", "Zone"}},
      {LayerMask::Of(Layer::Item), Q::Collide, {}},
  };
  for (const Case& c : cases) {
    // The sphere covers z from 5 to 15, so it reaches 0.5 into Wall (4.5 to 5.5) and into Hidden
    // (14.5 to 15.5). Crate starts at 19.5, which leaves the Item case empty.
    EXPECT_EQ(Names(Physics::OverlapSphere(centre, 5.0f, c.mask, c.triggers)), c.expected);
    EXPECT_EQ(Physics::CheckSphere(centre, 5.0f, c.mask, c.triggers), !c.expected.empty());
  }
  // This small sphere lies wholly inside Zone, so the trigger choice alone decides the answer.
  EXPECT_TRUE(Physics::CheckSphere(centre, 0.1f, kDefault, Q::Collide));
  EXPECT_FALSE(Physics::CheckSphere(centre, 0.1f, kDefault, Q::Ignore));
  // The sphere covers 6.6 to 8.4, while the wall ends at 5.5 and the zone starts at 9.5.
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 7.5f}, 0.9f));  // between the wall and the zone
}

TEST_F(QueryTest, ZeroLengthSphereSweepListsOverlapsWithTheirNearestPoints) {
  const auto hits = Physics::SphereCastAll({0, 0, 10}, 5.0f, kForward, 0.0f, LayerMask::All(), Q::Collide);
  ASSERT_EQ(Sorted(Names(hits)), (std::vector<std::string>{"Hidden", "Wall", "Zone"}));
  for (const RaycastHit& h : hits) {
    SCOPED_TRACE(h.collider->gameObject()->name);
    EXPECT_EQ(h.distance, 0.0f);
    // A start overlap reports the reverse of the sweep direction, not a face normal: the face of
    // Wall nearest to the centre looks toward +z, yet -1 is expected.
    EXPECT_NEAR(h.normal.z, -1.0f, 1e-4f);
    const float expectedZ = h.collider->gameObject()->name == "Wall" ? 5.5f
                          : h.collider->gameObject()->name == "Hidden" ? 14.5f : 10.0f;  // inside: the centre
    EXPECT_NEAR(h.point.z, expectedZ, 0.02f);
    EXPECT_NEAR(h.point.x, 0.0f, 0.02f);
  }
  // A longer sweep lists the start overlaps first, then what it meets, nearest first.
  const auto longer = Physics::SphereCastAll({0, 0, 6}, 1.0f, kForward, 30.0f, LayerMask::All(), Q::Ignore);
  // At the start the sphere covers z from 5 to 7 and so already overlaps Wall. Its front at 7 then
  // has 7.5 to go to Hidden at 14.5, 12.5 to Crate and 17.5 to Handle, all within 30.
  EXPECT_EQ(Names(longer), (std::vector<std::string>{"Wall", "Hidden", "Crate", "Handle"}));
  EXPECT_EQ(longer[0].distance, 0.0f);
  EXPECT_NEAR(longer[1].distance, 7.5f, 1e-2f);
}

TEST_F(QueryTest, AColliderIsFoundInTheFrameItIsAdded) {
  // No step runs between this line and the ray. Fresh has its near face at 1.5, in front of Wall,
  // so a query that had not picked it up yet would return Wall.
  StaticBox("Fresh", {0, 0, 2}, {2, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Fresh");
}

}  // namespace
}  // namespace physics_test
