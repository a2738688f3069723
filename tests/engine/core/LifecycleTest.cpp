// The order in which the engine calls a behaviour's hooks, case by case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
// Hooks and test bodies write to this one list, so markers such as "--load" show where a hook fell
// relative to a step of the test. It outlives the engines and has to be cleared before each case.
std::vector<std::string> g_calls;

// Records every hook as "tag:Hook". Per-frame hooks are recorded once per frame at most
// in `Update` (enough to see that they run) and not at all for FixedUpdate/LateUpdate, so
// the expected sequences stay readable; their ordering has its own test below.
struct Probe : Behaviour {
  std::string tag = "p";
  // Both are optional and run after the hook has been recorded, so whatever they set off is listed
  // after the hook's own entry.
  std::function<void(Probe&)> onAwake, onUpdate;
  void Rec(const char* h) { g_calls.push_back(tag + ":" + h); }
  void Awake() override { Rec("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); if (onUpdate) onUpdate(*this); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

// Tag and active state are set inside the template's build function, so they are in place before
// any hook runs: the tables expect "a:Awake", not the default "p:Awake", and an object built
// inactive records nothing. The lambda copies both values rather than referring to the parameters.
Probe* MakeProbe(const std::string& tag, Transform* parent = nullptr, bool active = true) {
  Template t{"probe", [active, tag](GameObject& g) {
               g.SetActive(active);
               g.AddComponent<Probe>()->tag = tag;
             }};
  return Instantiate(t, parent)->GetComponent<Probe>();
}

// `run` gets a new engine for every case, and `expected` covers only the calls made before that
// engine is torn down.
struct Case {
  const char* name;
  std::function<void(testing_support::TestEngine&)> run;
  std::vector<std::string> expected;
};
}  // namespace

TEST(Lifecycle, HookOrderTable) {
  const Case cases[] = {
      {"created active",
       [](auto& t) { MakeProbe("a"); t.Frames(2); },
       {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}},
      {"created inactive, activated later",
       [](auto& t) {
         Probe* p = MakeProbe("a", nullptr, false);
         t.Frames(2);
         // The marker comes first in the expected list, which shows that the two frames before it
         // ran no hook on the inactive object.
         g_calls.push_back("--activate");
         p->gameObject()->SetActive(true);
         t.Frames(1);
       },
       {"--activate", "a:Awake", "a:OnEnable", "a:Start", "a:Update"}},
      {"parent deactivated and reactivated",
       [](auto& t) {
         GameObject* parent = GameObject::Create("parent");
         MakeProbe("c", parent->transform());
         t.Frames(1);
         // The child follows its parent: the frame spent inactive adds nothing between OnDisable
         // and OnEnable. Coming back repeats neither Awake nor Start.
         parent->SetActive(false);
         t.Frames(1);
         parent->SetActive(true);
         t.Frames(1);
       },
       {"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:OnDisable", "c:OnEnable", "c:Update"}},
      {"destroyed during Update",
       [](auto& t) {
         Probe* p = MakeProbe("a");
         MakeProbe("b");
         // Destroy is deferred: b still gets its Update before a's OnDisable and OnDestroy, and
         // the second frame updates b alone.
         p->onUpdate = [](Probe& self) { Destroy(self.gameObject()); };
         t.Frames(2);
       },
       {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update", "b:Update",
        "a:OnDisable", "a:OnDestroy", "b:Update"}},
      {"disabled by another during Update, later in the same walk",
       [](auto& t) {
         Probe* a = MakeProbe("a");
         Probe* b = MakeProbe("b");
         // Disabling acts at once, so b records OnDisable and misses its Update in the very walk
         // that is under way, although its Start has already run. a updates in both frames, and
         // the check keeps it from disabling b a second time.
         a->onUpdate = [b](Probe&) {
           if (b->enabled()) b->SetEnabled(false);
         };
         t.Frames(2);
       },
       {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update", "b:OnDisable",
        "a:Update"}},
      {"destroyed in its own Awake",
       [](auto& t) {
         Template tpl{"selfdestroy", [](GameObject& g) {
                        // The callback is set while the template is being built, so it is there
                        // when Awake runs. Destroying takes effect later, which is why OnEnable
                        // still follows; Start and Update never come.
                        g.AddComponent<Probe>()->onAwake = [](Probe& self) { Destroy(self.gameObject()); };
                      }};
         Instantiate(tpl);
         t.Frames(2);
       },
       {"p:Awake", "p:OnEnable", "p:OnDisable", "p:OnDestroy"}},
      {"disabled component keeps its Awake but not OnEnable",
       [](auto& t) {
         // Awake depends on the object being active, not on the component being enabled. OnEnable,
         // Start and Update wait until SetEnabled(true), so the first frame adds nothing.
         Template tpl{"disabled", [](GameObject& g) { g.AddComponent<Probe>()->SetEnabled(false); }};
         Probe* p = Instantiate(tpl)->GetComponent<Probe>();
         t.Frames(1);
         p->SetEnabled(true);
         t.Frames(1);
       },
       {"p:Awake", "p:OnEnable", "p:Start", "p:Update"}},
      {"scene load with a surviving object",
       [](auto& t) {
         SceneManager::RegisterScene("LifeA", [] { MakeProbe("scene"); });
         SceneManager::RegisterScene("LifeB", [] { MakeProbe("next"); });
         t.engine().LoadSceneNow("LifeA");
         Probe* keep = MakeProbe("keep");
         // Takes the object out of the reach of the scene load, so "keep" records no OnDisable or
         // OnDestroy when LifeA goes.
         DontDestroyOnLoad(keep->gameObject());
         t.Frames(1);
         g_calls.push_back("--load");
         // The request alone changes nothing: the old scene still gets an Update in the next
         // frame. Then the old objects are destroyed, the new ones wake, and `completed` is raised
         // before "next" has had its Start. The second frame starts "next" and updates the older
         // "keep" ahead of it.
         auto op = SceneManager::LoadSceneAsync("LifeB");
         op->completed.Add(nullptr, [](AsyncOperation& o) { g_calls.push_back("--completed " + o.sceneName); });
         t.Frames(2);
       },
       {"scene:Awake", "scene:OnEnable", "keep:Awake", "keep:OnEnable", "scene:Start", "keep:Start", "scene:Update",
        "keep:Update", "--load", "scene:Update", "keep:Update", "scene:OnDisable", "scene:OnDestroy", "next:Awake",
        "next:OnEnable", "--completed LifeB", "next:Start", "keep:Update", "next:Update"}},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    {
      testing_support::TestEngine t;
      c.run(t);
      // The engine is destroyed at the closing brace below, and hooks recorded during that
      // teardown land after this marker, where they are cut off before the comparison.
      g_calls.push_back("--end");
    }
    auto got = g_calls;
    auto end = std::find(got.begin(), got.end(), "--end");
    got.erase(end, got.end());
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(Lifecycle, SceneObjectsAreAllBuiltBeforeAnyAwake) {
  testing_support::TestEngine t;
  g_calls.clear();
  // Stays -1 if the callback never runs. That would happen if Awake ran inside MakeProbe, since
  // onAwake is set only after it returns; a result of 1 would mean that "second" was not built
  // yet.
  int seenInAwake = -1;
  SceneManager::RegisterScene("Pair", [&] {
    Probe* first = MakeProbe("first");
    first->onAwake = [&](Probe&) { seenInAwake = static_cast<int>(FindObjectsOfType<Probe>(true).size()); };
    MakeProbe("second");
  });
  t.engine().LoadSceneNow("Pair");
  EXPECT_EQ(seenInAwake, 2);
}

TEST(Lifecycle, UnknownSceneLogsAndChangesNothing) {
  testing_support::TestEngine t;
  SceneManager::RegisterScene("Here", [] { GameObject::Create("thing"); });
  t.engine().LoadSceneNow("Here");
  // An unknown name still yields an operation object, so the caller can look at it: it stays
  // neither done nor valid, even after two frames in which a load could have happened.
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  t.Frames(2);
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(op->isValid);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Here");
  EXPECT_NE(GameObject::Find("thing"), nullptr);
  EXPECT_TRUE(Log::Contains("Nowhere"));
}

namespace {
std::vector<std::string> g_order;
struct Early : Behaviour {
  // A lower number runs earlier. Plain declares none, so "early" comes before "update a" even
  // though its object was created after a.
  static constexpr int executionOrder = -10;
  void Update() override { g_order.push_back("early"); }
};
struct Plain : Behaviour {
  // Set by the tests after AddComponent returns, which is soon enough because the hooks that use
  // it first run in Frames.
  std::string n;
  void FixedUpdate() override { g_order.push_back("fixed " + n); }
  void Update() override { g_order.push_back("update " + n); }
  void LateUpdate() override { g_order.push_back("late " + n); }
};
}  // namespace

TEST(Lifecycle, PhasesRunInFrameOrderAndByExecutionOrder) {
  testing_support::TestEngine t;
  g_order.clear();
  GameObject::Create("a")->AddComponent<Plain>()->n = "a";
  GameObject::Create("e")->AddComponent<Early>();
  GameObject::Create("b")->AddComponent<Plain>()->n = "b";
  // A frame of 0.02 seconds holds one fixed step, so each "fixed" entry appears once. A phase
  // finishes for all objects before the next begins: "fixed b" comes before "update a".
  t.Frames(1, 0.02);
  const std::vector<std::string> expected = {"fixed a", "fixed b", "early", "update a", "update b", "late a", "late b"};
  EXPECT_EQ(g_order, expected);
}

TEST(Lifecycle, TimeScaleZeroStopsFixedStepsButNotUpdate) {
  testing_support::TestEngine t;
  g_order.clear();
  GameObject::Create("a")->AddComponent<Plain>()->n = "a";
  // The fixed steps run on scaled time, which no longer advances, so three frames give none of
  // them. Update still runs once a frame, with a deltaTime of 0 while the unscaled one keeps the
  // real 0.02.
  Time::timeScale = 0.0f;
  t.Frames(3, 0.02);
  EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "fixed a"), 0);
  EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "update a"), 3);
  EXPECT_EQ(Time::deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.02f);
}

TEST(Lifecycle, LongStallIsCappedAtMaximumDeltaTime) {
  testing_support::TestEngine t;
  g_order.clear();
  GameObject::Create("a")->AddComponent<Plain>()->n = "a";
  t.Frames(1, 5.0);  // a five-second hitch
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
  // The cap applies before the fixed steps are counted: about 16.7 steps fit, and the whole 16
  // run. Uncapped, five seconds would take 250.
  EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "fixed a"), 16);  // 0.3333 / 0.02
}
