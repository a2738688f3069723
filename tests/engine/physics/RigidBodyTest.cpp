// Bodies: falling and resting, drag, kinematic bodies, force modes, rotation freeze, layers.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Each body starts with its centre at y = 5 and should settle with its lowest point on the
// ground's top. The expected height is therefore the distance from the body's centre down to its
// lowest point.
TEST_F(PhysicsTest, FallsAndComesToRestOnABox) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each body is created
    // when the loop calls it, inside the running engine and after the ground exists.
    RigidBody* (*make)();
    float restY;  // centre height when resting on the ground's top at y = 0
  };
  const Case cases[] = {
      {"sphere r 0.5", [] { return Body<SphereCollider>("s", {-4, 5, 0}); }, 0.5f},
      {"unit box", [] { return Body<BoxCollider>("b", {0, 5, 0}); }, 0.5f},
      {"upright capsule h 2", [] { return Body<CapsuleCollider>("c", {4, 5, 0}); }, 1.0f},
      {"compound: box with a child sphere 1 below",
       [] {
         // The foot has no RigidBody of its own, so its sphere becomes part of the parent's body.
         // The sphere's centre is 1 below and its radius is 0.5, so the body rests at 1.5 rather
         // than the box's 0.5.
         RigidBody* b = Body<BoxCollider>("k", {8, 5, 0});
         GameObject* foot = GameObject::Create("foot", b->transform());
         foot->transform()->SetLocalPosition({0, -1, 0});
         foot->AddComponent<SphereCollider>();
         return b;
       },
       1.5f},
  };
  Ground();
  std::vector<RigidBody*> bodies;
  for (const Case& c : cases) bodies.push_back(c.make());
  for (RigidBody* b : bodies) b->freezeRotation = true;  // keep the capsule upright
  // 200 steps are 4 s. The fall from 5 to 0.5 takes just under 1 s, which leaves about 3 s for
  // settling.
  Steps(200);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NEAR(bodies[i]->transform()->position().y, cases[i].restY, 0.05f);
    EXPECT_LT(glm::length(bodies[i]->velocity()), 0.05f);
  }
}

// What rests on a kinematic carrier (coal in the tender) sleeps while the carrier stands,
// and wakes and rides along as soon as the carrier moves again, however long it slept.
TEST_F(PhysicsTest, ItemsOnAStandingKinematicCarrierSleepAndWakeWhenItMoves) {
  RigidBody* carrier = Body<BoxCollider>("Train", {0, 0, 0}, true);
  // At height 1 the carrier's top is at y = 0.5, so the unit crate centred at y = 1.0 starts in
  // contact and has no drop to recover from.
  carrier->GetComponent<BoxCollider>()->size = {4, 1, 10};
  RigidBody* crate = Body<BoxCollider>("Coal", {0, 1.0f, 0});
  // The crate is a transform child of the carrier but keeps its own RigidBody, so it still sleeps
  // and wakes as a separate body.
  crate->transform()->SetParent(carrier->transform());
  Steps(300);  // 6 s: settled, then still for longer than the time it takes to fall asleep
  EXPECT_TRUE(crate->IsSleeping());
  // Taken after settling, so the later differences measure only the ride.
  const Vector3 before = crate->transform()->position();
  // 50 steps of 0.2 carry the train 10 units along z at 10 units per second. The crate may lag by
  // at most 0.05 over the whole ride, so slipping fails the test as surely as staying asleep.
  for (int i = 0; i < 50; ++i) {
    carrier->transform()->SetPosition(carrier->transform()->position() + Vector3(0, 0, 0.2f));
    Steps(1);
  }
  EXPECT_FALSE(crate->IsSleeping());
  EXPECT_NEAR(crate->transform()->position().z - before.z, 10.0f, 0.05f);
  EXPECT_NEAR(crate->transform()->position().y, before.y, 0.02f);
  // Standing again, the carrier and its load go back to sleep.
  Steps(300);
  EXPECT_TRUE(crate->IsSleeping());
}

TEST_F(PhysicsTest, DragScalesVelocityByOneOverOnePlusDragDtEachStep) {
  const float drags[] = {0.0f, 0.5f, 4.0f, 18.0f};
  std::vector<RigidBody*> bodies;
  float z = 0;
  for (float d : drags) {
    // Since z grows before it is used, the bodies stand at 10, 20, 30 and 40, too far apart to
    // touch. With gravity off as well, drag is all that changes their speed.
    RigidBody* b = Body("b", {0, 10, z += 10});
    b->useGravity = false;
    b->drag = d;
    b->SetVelocity({10, 0, 0});
    bodies.push_back(b);
  }
  const int n = 25;
  Steps(n);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(drags[i]);
    const double expected = 10.0 * std::pow(1.0 / (1.0 + drags[i] * kStep), n);
    EXPECT_NEAR(bodies[i]->velocity().x, expected, 1e-4 * 10.0);
  }
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float mass;
    float amount;
    // With mass 2, an impulse of 6.6 gives 3.3 and a force of 100 gives 100 / 2 * 0.02 = 1.0.
    // VelocityChange and Acceleration ignore the mass, giving 1.5 and 10 * 0.02 = 0.2.
    float expectedDv;  // after one step
  };
  const Case cases[] = {
      {ForceMode::Impulse, 2.0f, 6.6f, 3.3f},                  // J / m
      {ForceMode::Force, 2.0f, 100.0f, 100.0f / 2.0f * 0.02f},  // F / m * dt
      {ForceMode::VelocityChange, 2.0f, 1.5f, 1.5f},
      {ForceMode::Acceleration, 2.0f, 10.0f, 10.0f * 0.02f},
  };
  std::vector<RigidBody*> bodies;
  float x = 0;
  for (const Case& c : cases) {
    RigidBody* b = Body("b", {x += 5, 10, 0});
    b->useGravity = false;
    b->mass = c.mass;
    bodies.push_back(b);
  }
  Steps(1);  // the mass takes effect
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->AddForce({0, cases[i].amount, 0}, cases[i].mode);
  // An impulse acts at once; a force only through the step.
  EXPECT_NEAR(bodies[0]->velocity().y, 3.3f, 1e-5f);
  EXPECT_NEAR(bodies[1]->velocity().y, 0.0f, 1e-5f);
  Steps(1);
  for (size_t i = 0; i < bodies.size(); ++i) EXPECT_NEAR(bodies[i]->velocity().y, cases[i].expectedDv, 1e-4f) << i;
  // A force still applied in this second step would bring the velocity to 2.0 instead of leaving
  // it at 1.0.
  Steps(1);  // forces do not linger
  EXPECT_NEAR(bodies[1]->velocity().y, cases[1].expectedDv, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndGravity) {
  RigidBody* b = Body("k", {0, 3, 0}, true);
  for (ForceMode m : {ForceMode::Force, ForceMode::Impulse, ForceMode::VelocityChange, ForceMode::Acceleration})
    b->AddForce({100, 100, 100}, m);
  b->AddTorque({5, 5, 5}, ForceMode::Impulse);
  Steps(20);
  // Exact equality is intended: a kinematic body's pose is not integrated, so not even rounding
  // drift is accepted.
  EXPECT_EQ(b->transform()->position(), Vector3(0, 3, 0));
  EXPECT_EQ(b->velocity(), Vector3(0.0f));

  // Switching at run time takes effect from the next step.
  b->isKinematic = false;
  // In 0.2 s the body falls about 0.2, from 3 to about 2.8. The check also shows that the upward
  // pushes made while it was kinematic were not stored, since they would have thrown it far above
  // 3.
  Steps(10);
  EXPECT_LT(b->transform()->position().y, 2.9f);
  b->isKinematic = true;
  // The switch back needs one step to act, so the reference height is read only after it. From
  // then on the height must not change at all.
  Steps(1);
  const float y = b->transform()->position().y;
  Steps(10);
  EXPECT_EQ(b->transform()->position().y, y);
}

TEST_F(PhysicsTest, GravitySwitch) {
  RigidBody* b = Body("b", {0, 3, 0});
  b->useGravity = false;
  Steps(20);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 3.0f);
  b->useGravity = true;
  Steps(10);
  // Ten steps are 0.2 s, so the speed is 9.81 * 0.2 = 1.962 downwards. Any gravity gathered during
  // the 20 steps with the switch off would show up here as extra speed.
  EXPECT_NEAR(b->velocity().y, -9.81f * 0.2f, 1e-3f);
}

TEST_F(PhysicsTest, RotationFreeze) {
  for (bool freeze : {false, true}) {
    SCOPED_TRACE(freeze);
    RigidBody* b = Body<BoxCollider>(freeze ? "frozen" : "free", {freeze ? 5.0f : -5.0f, 5, 0});
    b->useGravity = false;
    b->freezeRotation = freeze;
    // One step runs before the torque so that the freeze setting has already reached the body.
    Steps(1);
    b->AddTorque({0, 2, 1}, ForceMode::Impulse);
    Steps(10);
    // The quaternion's angle is measured whatever its axis, so a turn about any axis counts, not
    // just the two that the torque drives.
    const float angle = glm::degrees(glm::angle(b->transform()->rotation()));
    if (freeze) {
      EXPECT_NEAR(angle, 0.0f, 1e-3f);
      EXPECT_EQ(b->angularVelocity(), Vector3(0.0f));
    } else {
      EXPECT_GT(angle, 5.0f);
    }
  }
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsADynamicBody) {
  Ground();
  RigidBody* b = Body("b", {0, 0.5f, 0});
  Steps(5);
  b->transform()->SetPosition({10, 3, 0});
  Steps(1);
  EXPECT_NEAR(b->transform()->position().x, 10.0f, 1e-4f);
  // The step after the move still applies gravity, which lowers the body by only about 0.004. The
  // bound of 2.9 allows for that and fails if the body is pulled back to its old place on the
  // ground.
  EXPECT_GT(b->transform()->position().y, 2.9f);
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhatCollides) {
  Physics::IgnoreLayerCollision(static_cast<int>(Layer::Item), static_cast<int>(Layer::Ground));
  // The pair was set as (Item, Ground), which is (8, 7). Asking in both orders shows that the
  // matrix is symmetric.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 7));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 8));
  Ground();
  RigidBody* item = Body("item", {0, 1, 0}, false, Layer::Item);
  RigidBody* other = Body("other", {3, 1, 0}, false, Layer::Default);
  Steps(50);
  // In 1 s of free fall the item drops about 4.9, far through the ground, while the body on the
  // Default layer is stopped by the same box.
  EXPECT_LT(item->transform()->position().y, -1.0f);
  EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.05f);
  // Moving the object to a colliding layer acts from the next step.
  Physics::ResetLayerCollisions();
  other->gameObject()->SetLayer(Layer::Item);
  // The reset cleared this pair, so it has to be ignored again before the body now on the Item
  // layer can fall through the ground it was resting on.
  Physics::IgnoreLayerCollision(8, 7);
  Steps(50);
  EXPECT_LT(other->transform()->position().y, -1.0f);
}

// A pair allowed again mid-run meets at once, bodies already in the world included; a pair
// ignored mid-run stops meeting.
TEST_F(PhysicsTest, ChangingTheMatrixMidRunActsOnWhatIsAlreadyInTheWorld) {
  Physics::IgnoreLayerCollision(static_cast<int>(Layer::Item), static_cast<int>(Layer::Ground));
  Ground();
  RigidBody* item = Body("item", {0, 5, 0}, false, Layer::Item);
  // This box starts exactly at resting height, so it already touches the ground while the pair is
  // ignored. The sphere at y = 5 covers the other case, a body that arrives after the change.
  RigidBody* box = Body<BoxCollider>("box", {3, 0.5f, 0}, false, Layer::Item);
  Steps(10);
  EXPECT_LT(box->transform()->position().y, 0.4f);  // falling through
  // The box is put back at contact height and its fall speed cleared, so the pair is allowed again
  // from a clean touch and not from deep inside the ground.
  box->transform()->SetPosition({3, 0.5f, 0});
  box->SetVelocity({0, 0, 0});
  ASSERT_GT(item->transform()->position().y, 3.0f);
  Physics::IgnoreLayerCollision(static_cast<int>(Layer::Item), static_cast<int>(Layer::Ground), false);
  Steps(100);
  EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
  Physics::IgnoreLayerCollision(static_cast<int>(Layer::Item), static_cast<int>(Layer::Ground));
  // Both bodies have been lying still by now, so ignoring the pair must also set a resting body
  // moving. 0.4 s of fall takes it from 0.5 to about -0.3.
  Steps(20);
  EXPECT_LT(item->transform()->position().y, 0.0f);
}

// The matrix and gravity belong to the engine's world: a new engine starts from its
// settings, whatever the last one was told.
TEST(PhysicsWorldState, ANewEngineStartsFromItsSettings) {
  {
    // The inner scope destroys this engine before the next is built, so the two never exist
    // together.
    testing_support::TestEngine first;
    Physics::IgnoreLayerCollision(static_cast<int>(Layer::Item), static_cast<int>(Layer::Player));
    Physics::SetGravity({0, -2, 0});
    ASSERT_TRUE(Physics::GetIgnoreLayerCollision(static_cast<int>(Layer::Item), static_cast<int>(Layer::Player)));
  }
  testing_support::TestEngine second;
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(static_cast<int>(Layer::Item), static_cast<int>(Layer::Player)));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  EXPECT_EQ(Physics::CollisionMaskOf(static_cast<int>(Layer::Item)).value, LayerMask::All().value);

  PhysicsSettings settings;
  settings.gravity = {0, -3, 0};
  // Pairs naming a layer outside 0..31 are left out.
  settings.ignoredLayerPairs = {{static_cast<int>(Layer::HandItem), static_cast<int>(Layer::Player)}, {40, 3}, {3, -1}};
  PhysicsWorld world(settings);
  // Layer 3 appears in both invalid pairs, so a full mask shows that such a pair is dropped whole,
  // with no bit cleared for its valid half.
  EXPECT_EQ(world.CollisionMaskOf(3).value, LayerMask::All().value);
  EXPECT_EQ(world.gravity(), Vector3(0, -3, 0));
  // The pair is listed once, as HandItem with Player, yet it must be missing from both layers'
  // masks.
  EXPECT_FALSE(world.CollisionMaskOf(static_cast<int>(Layer::Player)).Contains(static_cast<int>(Layer::HandItem)));
  EXPECT_FALSE(world.CollisionMaskOf(static_cast<int>(Layer::HandItem)).Contains(static_cast<int>(Layer::Player)));
  EXPECT_TRUE(world.CollisionMaskOf(static_cast<int>(Layer::HandItem)).Contains(static_cast<int>(Layer::Ground)));
}

TEST_F(PhysicsTest, FrictionMaterialDecidesHowFarABoxSlides) {
  Ground();
  auto slide = [&](float friction, float x) {
    RigidBody* b = Body<BoxCollider>("b", {x, 0.5f, 0});
    auto m = std::make_shared<PhysicMaterial>();
    m->dynamicFriction = friction;
    // Minimum keeps the box's low friction from being averaged up with the ground's.
    m->frictionCombine = PhysicMaterialCombine::Minimum;
    b->GetComponent<BoxCollider>()->material = m;
    b->freezeRotation = true;
    return b;
  };
  RigidBody* slippery = slide(0.01f, -10);
  RigidBody* rough = slide(0.5f, 10);
  Steps(5);
  slippery->SetVelocity({0, 0, 5});
  rough->SetVelocity({0, 0, 5});
  // Over 1 s the slippery box loses only about 0.1 of its speed and travels nearly 5. At friction
  // 0.5 the rough one slows by about 4.9 per second and stops after roughly 2.5.
  Steps(50);
  EXPECT_GT(slippery->transform()->position().z, 4.0f);
  EXPECT_LT(rough->transform()->position().z, 3.0f);
}

TEST(PhysicMaterial, CombineTakesTheStrongerRule) {
  using C = PhysicMaterialCombine;
  struct Case { C a, b; float expected; };
  // The frictions are 0.1 and 0.6: their average is 0.35, the minimum 0.1, the product 0.06 and
  // the maximum 0.6. The mixed pairs show the ranking Average, Minimum, Multiply, Maximum, with
  // the later rule winning.
  const Case cases[] = {{C::Average, C::Average, 0.35f}, {C::Average, C::Minimum, 0.1f},
                        {C::Multiply, C::Minimum, 0.06f}, {C::Maximum, C::Multiply, 0.6f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.1f, c.a, 0.6f, c.b), c.expected);
}

TEST_F(PhysicsTest, StateDumpCountsBodiesCollidersAndTriggers) {
  Ground();
  Body("b", {0, 1, 0});
  StaticBox("zone", {5, 0, 0}, {1, 1, 1}, Layer::Zone, true);
  Steps(1);
  const auto dump = t.engine().DumpState();
  ASSERT_TRUE(dump.contains("physics"));
  EXPECT_EQ(dump["physics"]["bodies"], 1);
  // The three are the ground, the sphere on the body and the zone. A trigger is counted here as
  // well as in its own total.
  EXPECT_EQ(dump["physics"]["colliders"], 3);
  EXPECT_EQ(dump["physics"]["triggers"], 1);
}

// A static trigger put under a body becomes the body's and meets static colliders; when
// the body goes it is static again and the meeting ends.
TEST_F(PhysicsTest, AColliderJoinsTheBodyItIsPutUnderAndLeavesItWhenTheBodyGoes) {
  RigidBody* cart = Body("Cart", {0, 0, 0}, true);
  GameObject* cartObject = cart->gameObject();
  GameObject* sensor = StaticBox("Sensor", {5, 0, 0}, {1, 1, 1}, Layer::Default, true);
  auto* probe = sensor->AddComponent<Probe>();
  probe->tag = "s";
  probe->log = &log;
  // Stay events would add an entry for each step of overlap, and the exact log comparisons below
  // would then depend on the step count.
  probe->stays = false;
  StaticBox("Wall", {5, 0, 10}, {2, 2, 2});
  Steps(1);
  sensor->transform()->SetParent(cartObject->transform());
  // The cart stood at the origin when the sensor was attached, so moving it 10 along z takes the
  // sensor to (5, 0, 10), the middle of the wall.
  cartObject->transform()->SetPosition({0, 0, 10});
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"s:TriggerEnter:Wall"}));
  // Only the RigidBody component is destroyed. The cart's object and the sensor under it stay
  // where they are, so the exit comes from the sensor turning static and not from any movement.
  t.engine().Destroy(cart);
  Steps(2);
  EXPECT_EQ(t.engine().DumpState()["physics"]["bodies"], 0);
  EXPECT_EQ(log, (std::vector<std::string>{"s:TriggerEnter:Wall", "s:TriggerExit:Wall"}));
}

}  // namespace
}  // namespace physics_test

#include "engine/physics/PhysicsSettings.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, SettingsFromContentSetGravityAndTheMatrix) {
  using nlohmann::json;
  // A game names its layers at start-up; the file names them.
  for (auto [layer, name] : {std::pair{Layer::Item, "Item"}, {Layer::Player, "Player"}, {Layer::HandItem, "HandItem"}})
    LayerMask::RegisterName(layer, name);
  const json ok = json::parse(R"({"gravity": [0, -5, 0],
      "ignoreLayerCollisions": [{"a": "Item", "b": "Player"}, {"a": "HandItem", "b": "Player"}]})");
  // The FieldPath supplies the file name that starts each error message, as the failing cases
  // below show.
  PhysicsSettings::Apply(engine::ReadRecord<PhysicsSettings>(ok, engine::FieldPath("physics.json")));
  // The record writes back as it was read.
  EXPECT_EQ(engine::WriteRecord(engine::ReadRecord<PhysicsSettings>(ok, engine::FieldPath("physics.json"))), ok);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 6));
  // Asked in the reverse of the file's order, since a pair from content must also hold both ways.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 14));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 7));
  RigidBody* b = Body("b", {0, 5, 0});
  Steps(10);
  // 10 steps at the file's gravity of 5 give a speed of 1.0, so the setting reached the running
  // world and not just the record.
  EXPECT_NEAR(b->velocity().y, -5.0f * 0.2f, 1e-3f);

  // Five ways to be wrong: an unknown layer name, an extra key in a pair, a missing key, a value
  // of the wrong type and a misspelt top-level key. The messages are compared in full, so
  // rewording one in the reader means changing it here too.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"ignoreLayerCollisions": [{"a": "Itme", "b": "Player"}]})",
       "physics.json: key 'ignoreLayerCollisions[0].a': value \"Itme\" is not a layer name; allowed: a layer name"},
      {R"({"ignoreLayerCollisions": [{"a": "Item", "b": "Player", "c": 1}]})",
       "physics.json: key 'ignoreLayerCollisions[0].c': value 1 is not a known key; allowed: one of a, b"},
      {R"({"ignoreLayerCollisions": [{"a": "Item"}]})",
       "physics.json: key 'ignoreLayerCollisions[0].b': is missing (it has no default); allowed: a layer name"},
      {R"({"gravity": 3})", "physics.json: key 'gravity': value 3 is not an array of 3 numbers; allowed: [x, y, z], each in [-1000, 1000] m/s²"},
      {R"({"gravty": [0, 0, 0]})",
       "physics.json: key 'gravty': value [0, 0, 0] is not a known key; allowed: one of gravity, ignoreLayerCollisions"}};
  for (auto [text, message] : bad) {
    try {
      engine::ReadRecord<PhysicsSettings>(json::parse(text), engine::FieldPath("physics.json"));
      // Reached only if the read did not throw. An exception of another type is not caught here
      // and fails the test by itself.
      ADD_FAILURE() << "accepted " << text;
    } catch (const engine::ConfigError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
}  // namespace physics_test
