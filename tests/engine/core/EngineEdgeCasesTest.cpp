// Hooks, routines and invokes that edit the engine's state from inside the engine's own
// walks: what must still hold when they do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
// Starts a routine from OnDisable or OnDestroy that touches its owner every frame.
struct LateStarter : Behaviour {
  bool fromDisable = false;
  int ticks = 0;
  static inline RoutineHandle started;
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++ticks;  // the owner must still exist here
    }
  }
  void OnDisable() override { if (fromDisable) started = StartRoutine(Tick()); }
  void OnDestroy() override { if (!fromDisable) started = StartRoutine(Tick()); }
};

struct Timer : Behaviour {
  std::vector<std::string> log;
  void Abort() {
    log.push_back("abort");
    CancelInvoke();
  }
  void Ping() { log.push_back("ping"); }
};

// Runs a callback from OnDisable and from OnDestroy.
struct Hooked : Behaviour {
  std::function<void(Hooked&)> onDisable, onDestroy;
  void OnDisable() override { if (onDisable) onDisable(*this); }
  void OnDestroy() override { if (onDestroy) onDestroy(*this); }
};
}  // namespace

TEST(EngineEdgeCases, RoutinesStartedWhileAComponentIsDestroyedDoNotOutliveIt) {
  for (bool fromDisable : {true, false}) {
    testing_support::TestEngine t;
    GameObject* g = GameObject::Create("holder");
    LateStarter* c = g->AddComponent<LateStarter>();
    c->fromDisable = fromDisable;
    LateStarter::started = {};
    t.Frames(1);
    Destroy(c);
    t.Frames(1);
    EXPECT_EQ(g->GetComponent<LateStarter>(), nullptr);
    EXPECT_FALSE(LateStarter::started.IsRunning()) << (fromDisable ? "OnDisable" : "OnDestroy");
    t.Frames(3);  // a surviving routine would resume into the freed component here
  }
}

TEST(EngineEdgeCases, CancelInvokeFromAnInvokedMethodCancelsTheRest) {
  testing_support::TestEngine t;
  Timer* a = GameObject::Create("timer")->AddComponent<Timer>();
  a->Invoke(&Timer::Abort, 0.1f);
  a->Invoke(&Timer::Ping, 0.1f);  // due in the same frame, after Abort
  a->Invoke(&Timer::Ping, 1.0f);  // not due yet when Abort runs
  t.Seconds(2.0);
  EXPECT_EQ(a->log, std::vector<std::string>{"abort"});
}

TEST(EngineEdgeCases, ATimedDestroyOfASurvivingObjectOutlastsASceneLoad) {
  testing_support::TestEngine t;
  SceneManager::RegisterScene("EdgeA", [] { GameObject::Create("scenery"); });
  SceneManager::RegisterScene("EdgeB", [] { GameObject::Create("scenery"); });
  t.engine().LoadSceneNow("EdgeA");
  GameObject* flare = GameObject::Create("flare");
  DontDestroyOnLoad(flare);
  Ref<GameObject> ref(flare);
  Destroy(flare, 0.5f);
  SceneManager::LoadSceneAsync("EdgeB");
  t.Frames(2);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "EdgeB");
  EXPECT_TRUE(ref);
  t.Seconds(0.6);
  EXPECT_FALSE(ref);
}

// A child taken out of a dying tree by one of the tree's hooks has had its OnDisable and
// OnDestroy; it must be freed, not left behind as a dead object in the scene.
TEST(EngineEdgeCases, AChildDetachedByTheDyingTreesHooksIsFreedToo) {
  for (bool inDestroy : {false, true}) {
    testing_support::TestEngine t;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("trail", parent->transform());
    child->AddComponent<Hooked>();
    auto detach = [child](Hooked&) { child->transform()->SetParent(nullptr); };
    Hooked* h = parent->AddComponent<Hooked>();
    (inDestroy ? h->onDestroy : h->onDisable) = detach;
    Ref<GameObject> ref(child);
    t.Frames(1);
    Destroy(parent);
    t.Frames(1);
    EXPECT_FALSE(ref) << (inDestroy ? "OnDestroy" : "OnDisable");
    EXPECT_EQ(t.engine().objectCount(), 0u);
  }
}

// An object attached below a dying one by a hook of the tree goes with it, with its hooks.
TEST(EngineEdgeCases, AnObjectAttachedToADyingTreeGetsItsTeardownHooks) {
  testing_support::TestEngine t;
  GameObject* parent = GameObject::Create("parent");
  GameObject* bystander = GameObject::Create("bystander");
  int bystanderDestroyed = 0;
  Hooked* b = bystander->AddComponent<Hooked>();
  b->onDestroy = [&](Hooked&) { ++bystanderDestroyed; };
  parent->AddComponent<Hooked>()->onDestroy = [bystander, parent](Hooked&) {
    bystander->transform()->SetParent(parent->transform());
  };
  t.Frames(1);
  Destroy(parent);
  t.Frames(1);
  EXPECT_EQ(bystanderDestroyed, 1);
  EXPECT_EQ(t.engine().objectCount(), 0u);
}

namespace {
struct Counter : Behaviour {
  int starts = 0, updates = 0;
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};
}  // namespace

// Destroy takes the tree as it stands at the end of the frame: a child taken out of it
// before then (dropping what a dead enemy carried) lives on as an ordinary object.
TEST(EngineEdgeCases, AChildDetachedFromADestroyedParentInTheSameFrameLivesOn) {
  testing_support::TestEngine t;
  GameObject* enemy = GameObject::Create("enemy");
  GameObject* lamp = GameObject::Create("lamp", enemy->transform());
  Counter* c = lamp->AddComponent<Counter>();
  Destroy(enemy);
  EXPECT_TRUE(lamp->isDestroying());
  lamp->transform()->SetParent(nullptr);
  EXPECT_FALSE(lamp->isDestroying());
  t.Frames(2);
  EXPECT_EQ(c->starts, 1);
  EXPECT_EQ(c->updates, 2);
  // And one attached to a destroyed object before the end of the frame goes with it.
  GameObject* doomed = GameObject::Create("doomed");
  Destroy(doomed);
  lamp->transform()->SetParent(doomed->transform());
  EXPECT_TRUE(lamp->isDestroying());
  Ref<GameObject> ref(lamp);
  t.Frames(1);
  EXPECT_FALSE(ref);
}

namespace {
struct Watcher : Behaviour {
  bool trip = false;
  int after = 0;
  Routine Watch() {
    // A condition with a side effect on its own routine's owner.
    co_await WaitUntil([this] {
      if (trip) gameObject()->SetActive(false);
      return trip;
    });
    ++after;
  }
};
}  // namespace

TEST(EngineEdgeCases, AWaitUntilConditionThatStopsItsOwnRoutine) {
  testing_support::TestEngine t;
  Watcher* w = GameObject::Create("watcher")->AddComponent<Watcher>();
  RoutineHandle h = w->StartRoutine(w->Watch());
  t.Frames(2);
  w->trip = true;
  t.Frames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(w->after, 0);  // stopped by the deactivation, so it does not finish
}

namespace {
int g_fixedSteps = 0;
}  // namespace

TEST(EngineEdgeCases, DeltaTimeStaysCappedAboveTimeScaleOne) {
  testing_support::TestEngine t;
  g_fixedSteps = 0;
  struct Stepper : Behaviour {
    void FixedUpdate() override { ++g_fixedSteps; }
  };
  GameObject::Create("s")->AddComponent<Stepper>();
  Time::timeScale = 4.0f;
  t.Frames(1, 1.0);  // a one-second hitch while fast-forwarding
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
  EXPECT_EQ(g_fixedSteps, 16);  // 0.3333 / 0.02, as at normal speed
  t.Frames(1, 0.05);  // ordinary frames still run four times as fast
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.2f);
}

// Outside a raise every removal compacts the list at once; removing several entries in
// one call must still remove each of them.
TEST(EngineEdgeCases, RemoveAllAndClearOutsideARaiseRemoveEveryEntry) {
  Event<int> ev;
  std::vector<int> out;
  int a = 0, b = 0;
  ev.Add(&a, [&](int v) { out.push_back(v); });
  ev.Add(&a, [&](int v) { out.push_back(10 * v); });
  ev.Add(&b, [&](int v) { out.push_back(100 * v); });
  ev.Add(&a, [&](int v) { out.push_back(1000 * v); });
  ev.RemoveAll(&a);
  EXPECT_EQ(ev.Count(), 1u);
  ev.Raise(1);
  EXPECT_EQ(out, std::vector<int>{100});
  ev.Add(&a, [&](int v) { out.push_back(v); });
  ev.Clear();
  EXPECT_EQ(ev.Count(), 0u);
}

namespace {
// Toggles itself from OnDestroy, which lists it for Update again just before it is freed.
struct Toggler : Behaviour {
  void Update() override {}
  void OnDestroy() override {
    SetEnabled(false);
    SetEnabled(true);
  }
};
}  // namespace

TEST(EngineEdgeCases, AComponentReEnabledByItsOwnTeardownIsNotLeftInTheUpdateList) {
  testing_support::TestEngine t;
  GameObject* g = GameObject::Create("holder");
  g->AddComponent<Toggler>();
  t.Frames(1);
  Destroy(g->GetComponent<Toggler>());
  t.Frames(3);  // Update would call into the freed component
  EXPECT_EQ(g->GetComponent<Toggler>(), nullptr);
}

namespace {
// Drops loot when it goes, as a dying enemy does.
struct Dropper : Behaviour {
  void OnDestroy() override { GameObject::Create("loot"); }
};
}  // namespace

TEST(EngineEdgeCases, ObjectsSpawnedWhileASceneIsTornDownDoNotLeakIntoTheNextOne) {
  testing_support::TestEngine t;
  SceneManager::RegisterScene("EdgeFight", [] { GameObject::Create("enemy")->AddComponent<Dropper>(); });
  SceneManager::RegisterScene("EdgeMenu", [] { GameObject::Create("menu"); });
  t.engine().LoadSceneNow("EdgeFight");
  GameObject* keep = GameObject::Create("keep");
  DontDestroyOnLoad(keep);
  SceneManager::LoadSceneAsync("EdgeMenu");
  t.Frames(1);
  EXPECT_EQ(GameObject::Find("loot"), nullptr);
  EXPECT_NE(GameObject::Find("menu"), nullptr);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_EQ(t.engine().objectCount(), 2u);
}
