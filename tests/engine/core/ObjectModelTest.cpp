// Transforms, handles, events, lookups and layers.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
// Rotations go through float arithmetic, so components are compared within a tolerance and not for
// equality.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesApplyZThenXThenY) {
  struct Case { Vector3 euler, forward, up; } cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive pitch looks down
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch first, then yaw
  };
  // Forward is the image of +Z and up that of +Y. In the last case, pitch takes up from +Y to +Z
  // and yaw then takes it to +X. The other way round, yaw would leave +Y alone and pitch would end
  // at +Z, so this case tells the orders apart.
  for (auto& c : cases) {
    const Quaternion q = EulerToQuaternion(c.euler);
    ExpectNear(q * Vector3(0, 0, 1), c.forward);
    ExpectNear(q * Vector3(0, 1, 0), c.up);
  }
  // Round trip, angles in [0, 360).
  const Vector3 e(30, 200, 10);
  ExpectNear(QuaternionToEuler(EulerToQuaternion(e)), e, 1e-3f);
  // A negative angle comes back in the range from 0 to 360: -30 + 360 = 330.
  ExpectNear(QuaternionToEuler(EulerToQuaternion({-30, 0, 0})), {330, 0, 0}, 1e-3f);
}

TEST(Transform, HierarchyWorldValuesAndReparenting) {
  testing_support::TestEngine t;
  GameObject* train = GameObject::Create("train");
  GameObject* seat = GameObject::Create("seat", train->transform());
  seat->transform()->SetLocalPosition({0, 2, 1});
  train->transform()->SetPositionAndRotation({10, 0, 100}, EulerToQuaternion({0, 90, 0}));
  // The yaw of 90 turns the local offset (0, 2, 1) into (1, 2, 0); added to the train's (10, 0,
  // 100), that gives (11, 2, 100).
  ExpectNear(seat->transform()->position(), {11, 2, 100});
  ExpectNear(seat->transform()->forward(), {1, 0, 0});
  ExpectNear(train->transform()->InverseTransformPoint(seat->transform()->position()), {0, 2, 1});

  const uint64_t stamp = seat->transform()->changeStamp();
  // The move is along the world axes: the train faces +X, yet the seat's z goes from 100 to 105
  // while its x stays at 11.
  train->transform()->Translate({0, 0, 5});
  EXPECT_GT(seat->transform()->changeStamp(), stamp);  // a parent's move is the child's move

  // Leaving the parent keeps the world pose; joining with worldPositionStays=false keeps the local one.
  seat->transform()->SetParent(nullptr);
  ExpectNear(seat->transform()->position(), {11, 2, 105});
  seat->transform()->SetParent(train->transform(), false);
  ExpectNear(seat->transform()->localPosition(), {11, 2, 105});
  // A loop is refused.
  train->transform()->SetParent(seat->transform());
  EXPECT_EQ(train->transform()->parent(), nullptr);

  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition({10, 0, 200});
  // The train stands at (10, 0, 105) after the move above, so the target at z 200 lies straight
  // along +Z.
  train->transform()->LookAt(target->transform()->position());
  ExpectNear(train->transform()->forward(), {0, 0, 1});
  EXPECT_EQ(train->transform()->Find("seat"), seat->transform());
}

TEST(ObjectModel, RefsGoEmptyWhenTheTargetIsFreedNotBefore) {
  testing_support::TestEngine t;
  GameObject* g = GameObject::Create("item");
  struct Marker : Behaviour {};
  Ref<Marker> m(g->AddComponent<Marker>());
  Ref<GameObject> rg(g);
  // Destroy only marks the object, so g may still be used on the next lines. After the frame it is
  // freed, and from there on only the handles are asked.
  Destroy(g);
  EXPECT_TRUE(rg);  // still there until the end of the frame
  EXPECT_TRUE(g->isDestroying());
  t.Frames(1);
  EXPECT_FALSE(rg);
  EXPECT_FALSE(m);
  // A new object in the freed slot does not revive the old handle.
  GameObject::Create("other");
  EXPECT_FALSE(rg);
}

// A lookup by a name nothing registered says which name, instead of handing back nothing.
TEST(ObjectModel, ATemplateLookupThatMissesNamesTheTemplate) {
  testing_support::TestEngine t;
  const Template* registered = Templates::Register("Lookup Crate", [](GameObject& root) { root.tag = "crate"; });
  // Find returns a reference to the very template that Register returned a pointer to, so the
  // addresses can be compared.
  EXPECT_EQ(&Templates::Find("Lookup Crate"), registered);
  EXPECT_TRUE(Templates::Has("Lookup Crate"));
  EXPECT_EQ(Instantiate(Templates::Find("Lookup Crate"))->tag, "crate");
  // One letter short of a registered name, so a match by prefix would be caught.
  EXPECT_FALSE(Templates::Has("Lookup Crat"));
  try {
    Templates::Find("Lookup Crat");
    ADD_FAILURE() << "no error";
  } catch (const TemplateError& e) {
    EXPECT_STREQ(e.what(), "no template named 'Lookup Crat'");
  }
}

TEST(ObjectModel, ComponentLookupsAndActiveQueries) {
  testing_support::TestEngine t;
  struct Enemy : Behaviour {};
  Template tpl{"camp", [](GameObject& root) {
                 GameObject* a = GameObject::Create("a", root.transform());
                 a->AddComponent<Enemy>();
                 GameObject* b = GameObject::Create("b", a->transform());
                 b->AddComponent<Enemy>();
                 // With a active and b inactive, the searches below find one Enemy by default and
                 // two when inactive objects are included.
                 b->SetActive(false);
               }};
  GameObject* camp = Instantiate(tpl, Vector3(0, 0, 5), Quaternion(1, 0, 0, 0));
  EXPECT_FLOAT_EQ(camp->transform()->position().z, 5.0f);
  EXPECT_EQ(camp->GetComponentsInChildren<Enemy>().size(), 1u);
  EXPECT_EQ(camp->GetComponentsInChildren<Enemy>(true).size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Enemy>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Enemy>(true).size(), 2u);
  // The path is followed name by name from camp, and it reaches b even though b is inactive.
  GameObject* b = camp->transform()->Find("a/b")->gameObject();
  // The search starts at the object itself, so b's own Enemy is returned and not the one on its
  // parent a.
  EXPECT_EQ(b->GetComponentInParent<Enemy>(true), b->GetComponent<Enemy>());
  EXPECT_EQ(GameObject::Find("b"), nullptr);  // inactive
  Destroy(camp);
  t.Frames(1);
  EXPECT_TRUE(FindObjectsOfType<Enemy>(true).empty());
  // Destroying the root takes its children along: camp, a and b are all gone.
  EXPECT_EQ(t.engine().objectCount(), 0u);
}

// GetComponent by a base class or an interface: each concrete type's answer is remembered
// after its first lookup, so the second round asks the same questions of the cached path.
TEST(ObjectModel, GetComponentByBaseTypeAndInterfaceHoldsOnEveryLookup) {
  testing_support::TestEngine t;
  struct Hurtable {
    virtual ~Hurtable() = default;
  };
  struct Prop : Behaviour {};
  struct Enemy : Behaviour {};
  // Hurtable is a second base and not a Behaviour, so its address within the object can differ
  // from that of the component. The remembered answer must therefore yield the adjusted pointer,
  // which the static_cast in the checks works out independently.
  struct Zombie : Enemy, Hurtable {};
  struct Crate : Prop, Hurtable {};
  GameObject* zombie = GameObject::Create("zombie");
  // Added first, so lookups for Enemy and Hurtable must pass over a component that does not match.
  zombie->AddComponent<Prop>();
  Zombie* z = zombie->AddComponent<Zombie>();
  GameObject* crate = GameObject::Create("crate");
  Crate* c = crate->AddComponent<Crate>();
  GameObject* bare = GameObject::Create("bare");
  bare->AddComponent<Prop>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(zombie->GetComponent<Enemy>(), z);
    EXPECT_EQ(zombie->GetComponent<Zombie>(), z);
    EXPECT_EQ(zombie->GetComponent<Hurtable>(), static_cast<Hurtable*>(z));
    EXPECT_EQ(crate->GetComponent<Hurtable>(), static_cast<Hurtable*>(c));
    EXPECT_EQ(crate->GetComponent<Prop>(), c);
    EXPECT_EQ(crate->GetComponent<Enemy>(), nullptr);
    EXPECT_EQ(bare->GetComponent<Hurtable>(), nullptr);
    EXPECT_EQ(bare->GetComponent<Zombie>(), nullptr);
    std::vector<Prop*> props;
    // GetComponents appends to the vector: the zombie gives its plain Prop and the crate its
    // Crate, which is a Prop too, making 2. If the second call cleared the vector, only 1 would
    // remain.
    zombie->GetComponents(props);
    crate->GetComponents(props);
    EXPECT_EQ(props.size(), 2u);
  }
}

TEST(Event, AddRemoveByOwnerAndMethodAndEditsDuringARaise) {
  struct Listener {
    std::vector<int>* out;
    int id;
    Event<int>* ev;
    Listener* victim = nullptr;
    void On(int v) {
      // Packs listener and value into one number: 107 means that listener 1 received 7.
      out->push_back(id * 100 + v);
      if (victim) ev->Remove(victim, &Listener::On);
    }
    void Other(int) { out->push_back(-1); }
  };
  Event<int> ev;
  std::vector<int> out;
  Listener a{&out, 1, &ev}, b{&out, 2, &ev}, c{&out, 3, &ev};
  a.victim = &b;  // a removes b before b is reached
  ev.Add(&a, &Listener::On);
  ev.Add(&b, &Listener::On);
  ev.Add(&c, &Listener::On);
  ev.Add(&c, &Listener::Other);
  ev.Remove(&c, &Listener::Other);  // same owner, other method: only that one goes
  // This handler has no owner. It puts b back while the raise is going on, and b must wait for the
  // next raise to be called.
  ev.Add(nullptr, [&](int v) { ev.Add(&b, &Listener::On); out.push_back(v); });  // added during a raise
  ev.Raise(7);
  // a is called and removes b, so there is no 207; c follows, then the ownerless handler. A -1
  // would mean that c's Other had not been removed.
  EXPECT_EQ(out, (std::vector<int>{107, 307, 7}));
  out.clear();
  // Otherwise a would remove b again before its turn, and 201 would be missing.
  a.victim = nullptr;
  // A null owner matches the handlers added without one, so the lambda goes and b is not added
  // again.
  ev.RemoveAll(nullptr);
  ev.Raise(1);
  // b now comes after c because adding it again put it at the end of the list.
  EXPECT_EQ(out, (std::vector<int>{101, 301, 201}));
}

// The engine names only its own layers; a game names the rest. A name lives on one layer.
TEST(Layers, TheEngineNamesItsOwnAndAGameRegistersTheRest) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("IgnoreRaycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(21), "");

  // The game's own enum values are accepted as layers, both by RegisterName and by the | that
  // builds a mask.
  enum class Mine : int { Crane = 21, Hook = 22 };
  EXPECT_TRUE(LayerMask::RegisterName(Mine::Crane, "Crane"));
  EXPECT_TRUE(LayerMask::RegisterName(Mine::Hook, "Hook"));
  EXPECT_TRUE(LayerMask::RegisterName(Mine::Hook, "Hook"));  // again, at a second start-up
  EXPECT_EQ(LayerMask::NameToLayer("Crane"), 21);
  EXPECT_EQ(LayerMask::LayerToName(22), "Hook");
  // A name without a layer adds no bit, so "nope" leaves just bits 21 and 22.
  EXPECT_EQ(LayerMask::GetMask("Crane", "Hook", "nope").value, (1u << 21) | (1u << 22));
  EXPECT_EQ((Mine::Crane | Mine::Hook).value, (1u << 21) | (1u << 22));
  // Refused in turn: a name that already lives on layer 21, a layer above 31, a negative one, and
  // an empty name. The checks after the loop show that the earlier names survive the attempts.
  const struct {
    int layer;
    const char* name;
  } refused[] = {{22, "Crane"}, {32, "Far"}, {-1, "Below"}, {23, ""}};
  for (const auto& r : refused) EXPECT_FALSE(LayerMask::RegisterName(r.layer, r.name)) << r.layer << " " << r.name;
  EXPECT_EQ(LayerMask::NameToLayer("Crane"), 21);
  EXPECT_EQ(LayerMask::LayerToName(22), "Hook");

  // Layer 2 is the one named "Ignore Raycast" above.
  EXPECT_FALSE(LayerMask::DefaultRaycastLayers().Contains(2));
  EXPECT_TRUE(LayerMask::DefaultRaycastLayers().Contains(0));
}

TEST(Random, DrawsKeepTheirEndsAndRepeatWithASeed) {
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0.0f, 1.0f));
  Random::InitState(42);
  // Exact equality is right here, since the same seed repeats the same calculation.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0.0f, 1.0f), first[static_cast<size_t>(i)]);
  int counts[3] = {0, 0, 0};
  // The integer range leaves out its upper end; a 3 would index past the array. An even spread
  // gives about 1000 draws a slot, so 800 leaves room for chance.
  for (int i = 0; i < 3000; ++i) counts[Random::Range(0, 3)]++;
  for (int c : counts) EXPECT_GT(c, 800);
  // A range whose ends are equal yields that value, for integers as well, although their upper end
  // is otherwise left out.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}
