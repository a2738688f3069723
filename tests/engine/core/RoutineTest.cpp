// Routines: scaled and real waits, stopping, nesting, Invoke.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
struct Runner : Behaviour {
  std::vector<std::string> log;
  Routine Scaled(float s) {
    co_await WaitSeconds(s);
    log.push_back("scaled");
  }
  Routine Real(float s) {
    co_await WaitRealSeconds(s);
    log.push_back("real");
  }
  Routine Inner() {
    log.push_back("inner start");
    co_await WaitSeconds(0.5f);
    log.push_back("inner end");
  }
  Routine Outer() {
    log.push_back("outer start");
    // The inner routine starts within this call, so "inner start" is logged before StartRoutine
    // returns to the test.
    co_await Inner();
    log.push_back("outer after inner");
    co_await NextFrame();
    log.push_back("outer end");
  }
  Routine Forever() {
    for (;;) {
      // Waits before the first entry, so starting the routine logs nothing and a tick stands for
      // one resume.
      co_await NextFrame();
      log.push_back("tick");
    }
  }
  // Filled in by the test from what StartRoutine returns. StopsItself waits a frame before using
  // it, as the handle isn't stored yet during the first stretch.
  RoutineHandle self;
  Routine StopsItself() {
    co_await NextFrame();
    log.push_back("before");
    StopRoutine(self);
    log.push_back("runs on to the next wait");
    co_await NextFrame();
    log.push_back("never");
  }
  void Ping() { log.push_back("ping"); }
};

Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
}  // namespace

TEST(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
  testing_support::TestEngine t;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Scaled(0.5f));
  r->StartRoutine(r->Real(0.5f));
  Time::timeScale = 0.0f;
  // Twice the wait in real time while scaled time stands still, so the real wait alone can end.
  t.Seconds(1.0);
  EXPECT_EQ(r->log, std::vector<std::string>{"real"});
  Time::timeScale = 1.0f;
  t.Seconds(0.6);
  // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
  // inside the braces.
  EXPECT_EQ(r->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST(Routines, WaitSecondsResumesOnTheFirstFrameAtOrAfterTheDeadline) {
  testing_support::TestEngine t;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Scaled(0.1f));
  // Five frames of 0.02 add up to about 0.1 and the routine is still waiting. The sixth, at about
  // 0.12, resumes it, so a wait can run a frame longer than a plain division suggests.
  t.Frames(5, 0.02);
  EXPECT_TRUE(r->log.empty());
  t.Frames(1, 0.02);
  EXPECT_EQ(r->log.size(), 1u);
}

TEST(Routines, NestedAwaitResumesTheOuterWhenTheInnerFinishes) {
  testing_support::TestEngine t;
  Runner* r = MakeRunner();
  RoutineHandle h = r->StartRoutine(r->Outer());
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer start", "inner start"}));  // runs at once to the first wait
  t.Seconds(0.5);
  // The outer routine goes on in the same frame in which the inner one ends, with no extra frame
  // between them.
  EXPECT_EQ(r->log.back(), "outer after inner");
  EXPECT_TRUE(h.IsRunning());
  t.Frames(1);
  EXPECT_EQ(r->log.back(), "outer end");
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routines, StopOnDeactivationDestroyAndRequest) {
  // Lambdas without captures convert to plain function pointers, so the runner and its handle are
  // passed as arguments.
  struct Case { const char* name; void (*stop)(Runner*, RoutineHandle); } cases[] = {
      {"deactivated", [](Runner* r, RoutineHandle) { r->gameObject()->SetActive(false); }},
      {"destroyed", [](Runner* r, RoutineHandle) { Destroy(r->gameObject()); }},
      {"StopRoutine", [](Runner* r, RoutineHandle h) { r->StopRoutine(h); }},
      {"StopAllRoutines", [](Runner* r, RoutineHandle) { r->StopAllRoutines(); }},
  };
  for (auto& c : cases) {
    testing_support::TestEngine t;
    Runner* r = MakeRunner();
    // The "destroyed" case frees the runner during the frames below, which leaves r dangling.
    // After that the object is reached through this handle.
    Ref<Runner> ref(r);
    RoutineHandle h = r->StartRoutine(r->Forever());
    t.Frames(2);
    c.stop(r, h);
    // Read before the next frame, while even a destroyed runner still exists.
    const size_t ticks = r->log.size();
    t.Frames(3);
    // The routine handle can still be asked after its runner is gone.
    EXPECT_FALSE(h.IsRunning()) << c.name;
    if (Runner* alive = ref.Get()) {
      EXPECT_EQ(alive->log.size(), ticks) << c.name;
      // A reactivated object does not resume the stopped routine.
      alive->gameObject()->SetActive(true);
      t.Frames(2);
      EXPECT_EQ(alive->log.size(), ticks) << c.name;
    }
  }
}

TEST(Routines, ARoutineThatStopsItselfRunsOnToItsNextWait) {
  testing_support::TestEngine t;
  Runner* r = MakeRunner();
  r->self = r->StartRoutine(r->StopsItself());
  // The first frame resumes the routine. The other three would log "never" if the stop had not
  // held.
  t.Frames(4);
  EXPECT_EQ(r->log, (std::vector<std::string>{"before", "runs on to the next wait"}));
  EXPECT_FALSE(r->self.IsRunning());
}

TEST(Routines, StartOnAnInactiveObjectIsRefused) {
  testing_support::TestEngine t;
  Runner* r = MakeRunner();
  r->gameObject()->SetActive(false);
  // A refused start still returns a handle, one that isn't running, so callers needn't expect an
  // exception.
  EXPECT_FALSE(r->StartRoutine(r->Forever()).IsRunning());
}

TEST(Routines, InvokeRunsOnceAfterItsDelayUnlessCancelledOrDestroyed) {
  testing_support::TestEngine t;
  Runner* a = MakeRunner();
  Runner* b = MakeRunner();
  Runner* c = MakeRunner();
  a->Invoke(&Runner::Ping, 0.5f);
  b->Invoke(&Runner::Ping, 0.5f);
  c->Invoke(&Runner::Ping, 0.5f);
  b->CancelInvoke();
  // The runner and its log are freed in the next frame, so c has no check of its own below.
  Destroy(c->gameObject());
  t.Seconds(0.4);
  EXPECT_TRUE(a->log.empty());
  // Goes far past the delay, 1.4 seconds in all, to show that the call doesn't repeat.
  t.Seconds(1.0);
  EXPECT_EQ(a->log, std::vector<std::string>{"ping"});
  EXPECT_TRUE(b->log.empty());
}
