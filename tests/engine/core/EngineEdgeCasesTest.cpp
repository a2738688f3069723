// Hooks, routines and invokes that edit the engine's state from inside the engine's own
// walks: what must still hold when they do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
    Log::SetEcho(false);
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
