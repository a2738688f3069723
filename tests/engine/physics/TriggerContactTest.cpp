// Trigger and contact events: order, both sides, exit on destroy and on deactivation.
#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Moves bodies step by step and checks the text lines that probes append to the fixture's shared
// log. A test places its objects, attaches probes, advances with Steps and compares the log with
// an expected sequence; the probes must be there before the step whose events are wanted. Tests
// with several phases clear the log between them, or keep it to show that only the next event was
// added. The two helpers narrow a log to one side and fold repeated stay lines, whose number is
// not fixed.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  // Searching from position 0 can match only at the start of a line, so the same text further
  // along does not count.
  for (const auto& s : log)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

// Collapses runs of equal lines to "line xN" so sequences stay readable.
std::vector<std::string> Runs(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  // There is no increment here: j ends at least one past i, since a line equals itself, so the
  // jump to j always advances.
  for (size_t i = 0; i < log.size();) {
    size_t j = i;
    while (j < log.size() && log[j] == log[i]) ++j;
    // A single line keeps its plain text: a, a, b becomes "a x2", "b".
    out.push_back(j - i > 1 ? log[i] + " x" + std::to_string(j - i) : log[i]);
    i = j;
  }
  return out;
}

TEST_F(PhysicsTest, TriggerEnterStayExitInOrderOnBothSides) {
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, Layer::Zone, true);
  AddProbe(zone, "zone", log);
  RigidBody* mover = Body("Mover", {-3, 0, 0}, true);
  AddProbe(mover->gameObject(), "mover", log);
  // 0.1 per step: outside, inside for a while, outside again.
  for (int i = 0; i < 60; ++i) {
    // Sixty moves of 0.1 carry the mover from x = -3 to x = 3, right across the zone.
    mover->transform()->Translate({0.1f, 0, 0});
    Steps(1);
  }
  const auto z = Runs(Only(log, "zone"));
  // Stops the test here on a wrong count, because the lines below index all three entries.
  ASSERT_EQ(z.size(), 3u) << ::testing::PrintToString(z);
  EXPECT_EQ(z[0], "zone:TriggerEnter:Mover");
  // The number of stays is left open, but the " x" suffix demands at least two of them.
  EXPECT_EQ(z[1].rfind("zone:TriggerStay:Mover x", 0), 0u);
  EXPECT_EQ(z[2], "zone:TriggerExit:Mover");
  EXPECT_EQ(Runs(Only(log, "mover")).size(), 3u);
  EXPECT_EQ(Only(log, "mover")[0], "mover:TriggerEnter:Zone");
}

TEST_F(PhysicsTest, TriggerExitWhenTheInsideColliderGoesAway) {
  struct Case {
    const char* name;
    void (*leave)(GameObject*);
  };
  const Case cases[] = {
      {"destroyed", [](GameObject* g) { Destroy(g); }},
      {"deactivated", [](GameObject* g) { g->SetActive(false); }},
      {"collider disabled", [](GameObject* g) { g->GetComponent<SphereCollider>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log outlives a pass of the loop, so lines from the previous case must go first.
    log.clear();
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, Layer::Zone, true);
    AddProbe(zone, "zone", log, false);
    // Held as a Ref because one case destroys the object, and the cleanup below has to ask whether
    // it still exists.
    Ref<GameObject> inside = Body("Inside", {0, 0, 0}, true)->gameObject();
    // The enter must be logged before the collider leaves, or there would be no pair to end.
    Steps(2);
    c.leave(inside.Get());
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"zone:TriggerEnter:Inside", "zone:TriggerExit:Inside"}));
    Destroy(zone);
    if (inside) Destroy(inside.Get());
    Steps(1);
  }
}

TEST_F(PhysicsTest, TriggerOnAChildColliderReachesTheBodysBehaviours) {
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, Layer::Zone, true);
  AddProbe(zone, "zone", log, false);
  GameObject* root = GameObject::Create("Player");
  // Starts 5 above the zone, so the first step can attach the child collider to the body without
  // any trigger event.
  root->transform()->SetPosition({0, 5, 0});
  auto* body = root->AddComponent<RigidBody>();
  body->isKinematic = true;
  AddProbe(root, "body", log, false);
  GameObject* feet = GameObject::Create("Feet", root->transform());
  feet->AddComponent<SphereCollider>();
  Steps(1);
  ASSERT_EQ(feet->GetComponent<SphereCollider>()->attachedRigidBody(), body);
  root->transform()->SetPosition({0, 0, 0});
  Steps(1);
  // The zone is told of the collider's own object, Feet, while the hook on the other side runs on
  // the root that holds the body.
  EXPECT_EQ(log, (std::vector<std::string>{"zone:TriggerEnter:Feet", "body:TriggerEnter:Zone"}));
}

TEST_F(PhysicsTest, StaticTriggersIgnoreStaticColliders) {
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, Layer::Zone, true);
  AddProbe(zone, "zone", log);
  // Both boxes share a centre, so they surely overlap and an empty log means the pair was ignored.
  StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
  Steps(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, ContactBeginAndEndBetweenAnItemAndAMovingKinematicBody) {
  Ground();
  RigidBody* item = Body<BoxCollider>("Item", {0, 0.5f, 0}, false, Layer::Item);
  AddProbe(item->gameObject(), "item", log);
  RigidBody* pusher = Body<BoxCollider>("Pusher", {-3, 0.5f, 0}, true, Layer::Train);
  Probe* pp = AddProbe(pusher->gameObject(), "pusher", log);
  Steps(10);
  ASSERT_EQ(log, (std::vector<std::string>{"item:CollisionEnter:Ground"}));  // it rests on the ground
  log.clear();
  // Drive the kinematic box into the item at 2 units/s.
  for (int i = 0; i < 60 && log.empty(); ++i) {
    // The loop ends at the first logged event, so the list below holds only that step's lines.
    // Without contact it gives up after 60 × 0.04 = 2.4 units, at x = -0.6.
    pusher->transform()->Translate({0.04f, 0, 0});
    Steps(1);
  }
  ASSERT_EQ(log, (std::vector<std::string>{"item:CollisionEnter:Pusher", "pusher:CollisionEnter:Item"}));
  EXPECT_GT(pp->lastContacts, 0);
  EXPECT_NEAR(pp->lastNormal.x, -1.0f, 0.1f);  // from the item toward the pusher
  for (int i = 0; i < 20; ++i) {
    pusher->transform()->Translate({0.04f, 0, 0});
    Steps(1);
  }
  EXPECT_GT(item->transform()->position().x, 0.3f);  // it was pushed
  log.clear();
  // Jumps clear of the item in one move, so both sides should report the end of the contact.
  pusher->transform()->SetPosition({-10, 0.5f, 0});
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"item:CollisionExit:Pusher", "pusher:CollisionExit:Item"}));
}

TEST_F(PhysicsTest, CollisionExitWhenTheOtherIsDestroyed) {
  GameObject* ground = Ground();
  AddProbe(ground, "ground", log);
  RigidBody* item = Body("Item", {0, 0.5f, 0});  // resting on the ground
  Steps(5);
  EXPECT_EQ(log, (std::vector<std::string>{"ground:CollisionEnter:Item"}));
  Destroy(item->gameObject());
  Steps(1);
  // The log was not cleared, so this also shows that destroying the item added exactly one line.
  EXPECT_EQ(log, (std::vector<std::string>{"ground:CollisionEnter:Item", "ground:CollisionExit:Item"}));
}

// A crate asleep on the ground is left out of the step (Bullet does not test sleeping
// pairs): triggers still find it when they appear or move onto it, its trigger pair holds
// silently while it sleeps, and it leaves with an exit once it wakes and moves out.
struct SleepingCase {
  const char* name;
  // True when the test makes the zone before the crate falls asleep; otherwise run makes it
  // afterwards.
  bool startsInside;
  void (*run)(RigidBody& crate, std::vector<std::string>& log);
  std::vector<std::string> expected;  // the zone's hooks after the crate fell asleep
};

struct SleepingCrate : PhysicsTest, ::testing::WithParamInterface<SleepingCase> {};

TEST_P(SleepingCrate, TriggersMeetItAsIfItWereAwake) {
  const SleepingCase& c = GetParam();
  Ground();
  RigidBody* crate = Body<BoxCollider>("Crate", {0, 0.5f, 0});
  Probe* inside = c.startsInside ? AddProbe(StaticBox("Zone", {0, 0.5f, 0}, {3, 3, 3}, Layer::Zone, true), "zone", log)
                                 : nullptr;
  Steps(200);
  // Without this check a crate still awake could pass the cases below without testing sleep at
  // all.
  ASSERT_TRUE(crate->IsSleeping());
  if (inside) {
    // While it sleeps the pair holds: no exit, and no more stays.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "zone:TriggerEnter:Crate");
    log.clear();
    Steps(20);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
    // The push wakes the crate while it is still inside, and stays logged on its way out would
    // spoil the exact list expected.
    inside->stays = false;
  }
  c.run(*crate, log);
  Steps(60);
  EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SleepingCrate,
    ::testing::Values(
        SleepingCase{"ZoneMadeAroundIt", false,
                     [](RigidBody&, std::vector<std::string>& log) {
                       AddProbe(StaticBox("Zone", {0, 0.5f, 0}, {3, 3, 3}, Layer::Zone, true), "zone", log, false);
                     },
                     {"zone:TriggerEnter:Crate"}},
        SleepingCase{"ZoneMovedOntoIt", false,
                     [](RigidBody&, std::vector<std::string>& log) {
                       GameObject* zone = StaticBox("Zone", {0, 0.5f, 20}, {3, 3, 3}, Layer::Zone, true);
                       AddProbe(zone, "zone", log, false);
                       zone->transform()->SetPosition({0, 0.5f, 0});
                     },
                     {"zone:TriggerEnter:Crate"}},
        SleepingCase{"PushedOutOfTheZoneItSleptIn", true,
                     [](RigidBody& crate, std::vector<std::string>&) {
                       // The push must also wake the crate, since the exit is due only once it
                       // moves out.
                       crate.AddForce({0, 0, 12}, ForceMode::VelocityChange);
                     },
                     {"zone:TriggerExit:Crate"}}),
    [](const ::testing::TestParamInfo<SleepingCase>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, TriggerSwitchAtRunTimeTurnsAContactIntoATrigger) {
  GameObject* ground = Ground();
  AddProbe(ground, "ground", log, false);
  RigidBody* item = Body("Item", {0, 0.5f, 0});
  Steps(5);
  item->GetComponent<SphereCollider>()->isTrigger = true;
  // As a trigger the item is no longer held up by the ground; being kinematic keeps it from
  // falling, so the overlap lasts.
  item->isKinematic = true;
  Steps(2);
  // The old contact has to end before the trigger pair begins.
  EXPECT_EQ(log, (std::vector<std::string>{"ground:CollisionEnter:Item", "ground:CollisionExit:Item",
                                           "ground:TriggerEnter:Item"}));
}

TEST_F(PhysicsTest, RidesAMovingKinematicParentWithoutFallingThroughOrDrifting) {
  // The train: a kinematic floor moving at 10 units/s along +z; the player: a dynamic
  // capsule standing on it, made a child of it.
  struct Mover : Behaviour {
    void FixedUpdate() override { transform()->Translate({0, 0, 10.0f * Time::fixedDeltaTime}); }
  };
  GameObject* train = GameObject::Create("Train");
  train->SetLayer(Layer::Train);
  auto* floor = train->AddComponent<BoxCollider>();
  floor->size = {4, 0.5f, 20};
  train->AddComponent<RigidBody>()->isKinematic = true;
  // The floor is 0.5 thick and centred at 0, so its top is at 0.25; the other 1.0 lifts the
  // capsule's centre above it.
  RigidBody* player = Body<CapsuleCollider>("Player", {0, 0.25f + 1.0f, 0}, false, Layer::Player);
  player->freezeRotation = true;
  Steps(20);  // settle
  player->transform()->SetParent(train->transform());
  // Taken after settling and parenting but before the train moves, so later differences are drift
  // relative to the train.
  const Vector3 start = player->transform()->localPosition();
  train->AddComponent<Mover>();
  float worst = 0;
  for (int i = 0; i < 1000; ++i) {
    Steps(1);
    // Keeps the largest offset of the whole ride, so a slip that later corrects itself still
    // counts.
    worst = std::max(worst, glm::length(player->transform()->localPosition() - start));
  }
  // 1000 steps of 0.02 s at 10 units/s make 200.
  EXPECT_NEAR(train->transform()->position().z, 200.0f, 0.05f);
  EXPECT_LT(worst, 0.05f);
  EXPECT_NEAR(player->transform()->position().z, 200.0f + start.z, 0.05f);
  EXPECT_LT(glm::length(player->velocity()), 0.1f);  // relative to the train
  // Walking still works on the moving train.
  for (int i = 0; i < 25; ++i) {
    // Set again before each step because friction slows the player; the vertical part is passed
    // through so that gravity and floor contact keep their effect.
    player->SetVelocity({1, player->velocity().y, 0});
    Steps(1);
  }
  EXPECT_GT(player->transform()->localPosition().x - start.x, 0.35f);  // 0.5 less floor friction
}

}  // namespace
}  // namespace physics_test
