// The configurable joint's drives, and the static triangle mesh.
#include "engine/core/Engine.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// The grab joint: a kinematic attachment point with position drives toward a held item.
ConfigurableJoint* Grab(RigidBody* item, bool lockRotation) {
  GameObject* point = GameObject::Create("Attachment Point");
  // Starts at the item's own position, so the joint has no offset to pull on until a test moves
  // the point.
  point->transform()->SetPosition(item->transform()->position());
  // Kinematic, so the springs pull the item toward the point and the point doesn't give way.
  point->AddComponent<RigidBody>()->isKinematic = true;
  auto* j = point->AddComponent<ConfigurableJoint>();
  j->connectedBody = item;
  JointDrive d;
  d.positionSpring = 600;
  d.positionDamper = 6;
  // The x, y and z drives pull the position, and the slerp drive turns the item when the angular
  // motion is free.
  j->xDrive = j->yDrive = j->zDrive = j->slerpDrive = d;
  const auto m = lockRotation ? ConfigurableJointMotion::Locked : ConfigurableJointMotion::Free;
  j->angularXMotion = j->angularYMotion = j->angularZMotion = m;
  return j;
}

TEST_F(PhysicsTest, JointPullsABodyToItsTargetWithinASecondAndHoldsItAgainstGravity) {
  for (bool lock : {true, false}) {
    SCOPED_TRACE(lock ? "rotation locked" : "rotation free");
    // The second round runs in the same world as the first, whose item is still held, so the two
    // are placed 20 units apart.
    RigidBody* item = Body<BoxCollider>("Item", {lock ? 10.0f : -10.0f, 2, 0});
    ConfigurableJoint* j = Grab(item, lock);
    Steps(2);
    const Vector3 target = item->transform()->position() + Vector3(0.5f, 1.5f, -1.0f);
    j->transform()->SetPosition(target);
    Steps(50);
    EXPECT_LT(glm::length(item->transform()->position() - target), 0.1f);
    Steps(100);  // held: only the spring's sag under gravity, m g / k
    // At rest the spring carries the weight, k * sag = m * g. With a mass of 1 that is 9.81 / 600,
    // about 0.016 below the target.
    EXPECT_NEAR(item->transform()->position().y, target.y - 9.81f / 600.0f, 0.02f);
    EXPECT_LT(glm::length(item->velocity()), 0.05f);
    if (lock) {
      EXPECT_NEAR(glm::degrees(glm::angle(item->transform()->rotation())), 0.0f, 1.0f);
    }
  }
}

TEST_F(PhysicsTest, RemovingTheJointLetsTheBodyFall) {
  RigidBody* item = Body("Item", {0, 2, 0});
  ConfigurableJoint* j = Grab(item, true);
  Steps(20);
  EXPECT_NEAR(item->transform()->position().y, 2.0f, 0.05f);
  // The joint sits on the attachment point, so destroying that object takes the joint with it.
  Destroy(j->gameObject());
  Steps(30);
  // Thirty steps of 0.02 are 0.6 seconds of free fall, about 1.8 units, which leaves the item near
  // 0.2.
  EXPECT_LT(item->transform()->position().y, 1.0f);
}

TEST_F(PhysicsTest, JointRestsWhileBothBodiesAreKinematicAndKeepsItsHold) {
  RigidBody* item = Body("Item", {0, 2, 0});
  ConfigurableJoint* j = Grab(item, true);
  Steps(5);
  item->isKinematic = true;  // taken into the inventory
  const Vector3 held = item->transform()->position();
  // With both ends kinematic the joint can move neither, so the item has to stay exactly where it
  // was.
  j->transform()->SetPosition({3, 2, 0});
  Steps(20);
  EXPECT_EQ(item->transform()->position(), held);
  // The joint isn't made again. It takes up its pull once the item is dynamic, toward where the
  // point has gone meanwhile.
  item->isKinematic = false;
  Steps(100);
  EXPECT_LT(glm::length(item->transform()->position() - Vector3(3, 2, 0)), 0.1f);
}

TEST_F(PhysicsTest, BodyRestsOnATriangleMeshAndRaysHitIt) {
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Two triangles share the diagonal from corner 0 to corner 2. In this order the right-hand
  // normal of both points to +y, the side the ball and the ray come from.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  GameObject* ground = GameObject::Create("Terrain");
  // The vertices lie at y = 0, so the surface ends up at 1 only if the transform is applied. The
  // ball's centre then rests half a unit above it, at 1.5.
  ground->transform()->SetPosition({0, 1, 0});
  ground->AddComponent<MeshCollider>()->mesh = mesh;
  RigidBody* ball = Body("Ball", {0, 4, 0});
  Steps(150);
  EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), ground);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  // The sphere reaches down to 0.7 and so crosses the surface at 1. The ball lies more than 4
  // units away, which leaves the ground as the single hit.
  EXPECT_EQ(Physics::OverlapSphere({3, 1.2f, 3}, 0.5f).size(), 1u);
}

// The mesh is compared every step: a new one, or none, takes effect at the next.
TEST_F(PhysicsTest, ASwappedCollisionMeshTakesEffectAtTheNextStep) {
  // Makes a new mesh object on each call, so the swap below changes the pointer and not the
  // vertices of a mesh in use.
  auto flat = [](float y) {
    auto m = std::make_shared<CollisionMesh>();
    m->vertices = {{-10, y, -10}, {10, y, -10}, {10, y, 10}, {-10, y, 10}};
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
  };
  GameObject* ground = GameObject::Create("Terrain");
  auto* c = ground->AddComponent<MeshCollider>();
  c->mesh = flat(0);
  // The collider has to go through a step before a ray is cast against it.
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  c->mesh = flat(2);
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  // Without a mesh the component stays in place but has no surface to hit.
  c->mesh.reset();
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({3, 10, 3}, {0, -1, 0}, hit));
}

}  // namespace
}  // namespace physics_test
