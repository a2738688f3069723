// FindObjectsOfType through the engine's index by type, checked against a plain walk of
// the scene (what a lookup means) after every step of a long random life of objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
// The hierarchy makes lookups by a base type matter: a LoudDog has to turn up under Dog, Animal,
// Loud and Component, while a Rock turns up only under Rock and Component.
struct Animal : Behaviour {};
struct Dog : Animal {};
struct Cat : Animal {
  void Update() override {}
};
struct Rock : Component {};
// Not a component at all: found through the components that also derive from it.
struct Loud {
  virtual ~Loud() = default;
};
// The Loud part lies at another address than the Dog part, so a lookup by Loud has to hand out
// converted pointers, not the component's own address.
struct LoudDog : Dog, Loud {};

// The reference answer: tries a dynamic_cast on every component in the scene and keeps the address
// of the T part, which is what Lookup stores too, so the two sets compare directly.
template <class T>
std::set<const void*> Walk(bool includeInactive) {
  std::set<const void*> out;
  for (auto& o : Engine::current->objects())
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()))
        if (includeInactive || c->isActiveAndEnabled()) out.insert(t);
  return out;
}

// Gathers the plural lookup into a set and holds the single lookup to it: null exactly when
// nothing was found, otherwise one of the found components.
template <class T>
std::set<const void*> Lookup(bool includeInactive) {
  std::set<const void*> out;
  std::vector<T*> found = FindObjectsOfType<T>(includeInactive);
  // A set would silently swallow a repeated component, so the result of each insert is checked.
  for (T* t : found) EXPECT_TRUE(out.insert(t).second) << "a component found twice";
  T* first = FindObjectOfType<T>(includeInactive);
  EXPECT_EQ(first == nullptr, found.empty());
  if (first) {
    EXPECT_TRUE(out.count(first));
  }
  return out;
}

template <class T>
void ExpectSame(const char* type, int step) {
  for (bool inactive : {false, true})
    EXPECT_EQ(Lookup<T>(inactive), Walk<T>(inactive)) << type << (inactive ? " with inactive" : "") << ", step " << step;
}

void AddRandomComponent(GameObject* g, int kind) {
  switch (kind) {
    case 0: g->AddComponent<Animal>(); break;
    case 1: g->AddComponent<Dog>(); break;
    case 2: g->AddComponent<Cat>(); break;
    case 3: g->AddComponent<Rock>(); break;
    default: g->AddComponent<LoudDog>(); break;
  }
}
}  // namespace

TEST(ComponentIndex, LookupsAgreeWithAWalkOfTheSceneThroughARandomLife) {
  testing_support::TestEngine t;
  // The fixed seed repeats the same life on every run with the same standard library, so a failing
  // step can be reached again.
  std::mt19937 rng(14);
  // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap round to the largest
  // size_t.
  auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  auto randomObject = [&]() -> GameObject* {
    auto& all = Engine::current->objects();
    return all.empty() ? nullptr : all[pick(all.size())].get();
  };
  auto randomComponent = [&]() -> Component* {
    GameObject* g = randomObject();
    return g && !g->components().empty() ? g->components()[pick(g->components().size())].get() : nullptr;
  };
  // A template builds its tree without hooks first: its components are found at once.
  Template kennel{"kennel", [](GameObject& root) {
                    root.AddComponent<Dog>();
                    GameObject::Create("pup", root.transform())->AddComponent<LoudDog>();
                    GameObject* asleep = GameObject::Create("asleep", root.transform());
                    asleep->AddComponent<Cat>();
                    asleep->SetActive(false);
                  }};
  for (int step = 0; step < 3000; ++step) {
    switch (pick(9)) {
      case 0:
      case 1: {
        // One time in three the new object gets a random parent; in an empty scene that is null
        // and it becomes a root.
        GameObject* parent = pick(3) == 0 ? randomObject() : nullptr;
        GameObject* g = GameObject::Create("o", parent ? parent->transform() : nullptr);
        for (size_t i = 0, n = 1 + pick(2); i < n; ++i) AddRandomComponent(g, int(pick(5)));
        break;
      }
      case 2:
        Instantiate(kennel, Vector3(0.0f), Quaternion(1, 0, 0, 0));
        break;
      case 3:
        if (GameObject* g = randomObject()) g->SetActive(!g->activeSelf());
        break;
      case 4:
        if (Component* c = randomComponent()) c->SetEnabled(!c->enabled());
        break;
      case 5:
        if (GameObject* g = randomObject()) Destroy(g);
        break;
      case 6:
        if (Component* c = randomComponent()) Destroy(c);
        break;
      case 7:
        // The second pick cannot be null, because g shows the scene is not empty, but it may be g
        // itself or something below it.
        if (GameObject* g = randomObject()) g->transform()->SetParent(pick(2) ? randomObject()->transform() : nullptr);
        break;
      default:
        t.Frames(1);  // destroyed objects and components are freed
        break;
    }
    ExpectSame<Animal>("Animal", step);
    ExpectSame<Dog>("Dog", step);
    ExpectSame<Cat>("Cat", step);
    ExpectSame<Rock>("Rock", step);
    ExpectSame<Loud>("Loud", step);
    ExpectSame<Component>("Component", step);
    // Stops at the first step that disagrees; later steps would mostly repeat the same failure.
    if (HasFailure()) return;
  }
}

// A new engine starts with an empty index, even for types the last one knew.
TEST(ComponentIndex, EachEngineHasItsOwn) {
  {
    // The inner scope ends the first engine before the second is made.
    testing_support::TestEngine t;
    GameObject::Create("a")->AddComponent<Cat>();
    EXPECT_EQ(FindObjectsOfType<Animal>().size(), 1u);
  }
  testing_support::TestEngine t;
  EXPECT_TRUE(FindObjectsOfType<Animal>(true).empty());
  GameObject::Create("b")->AddComponent<Dog>();
  EXPECT_EQ(FindObjectsOfType<Animal>().size(), 1u);
  // Cat was known to the engine before; the Dog just added is an Animal but must not show up here.
  EXPECT_TRUE(FindObjectsOfType<Cat>(true).empty());
}
