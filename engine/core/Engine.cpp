/*
 * Owns the frame: Step advances the clocks, then runs input, as many fixed steps as the elapsed
 * time calls for, Update, waiting routines and timed calls, LateUpdate, rendering, and last the
 * queued destroys and scene load. Modules are called at set points of that sequence, in the order
 * of their place. FlushStarts runs ahead of the FixedUpdate and Update passes, and RunHook passes
 * over a behaviour that has not started, so Start precedes its per-frame hooks.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/DispatchList.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

Engine::Engine()
    : _update(std::make_unique<DispatchList>()),
      _fixedUpdate(std::make_unique<DispatchList>()),
      _lateUpdate(std::make_unique<DispatchList>()),
      _scheduler(std::make_unique<Scheduler>()) {
  // Set ahead of the resets, so code they run already finds this engine as the current one.
  current = this;
  Time::Reset();
  Input::Reset();
  Interpolation::SetAlpha(0.0f);
  for (void (*reset)() : StaticResets()) reset();
}

// A function-local static is built on first use, so a reset can be registered during static
// initialization whatever order the source files initialize in.
std::vector<void (*)()>& Engine::StaticResets() {
  static std::vector<void (*)()> resets;
  return resets;
}

void Engine::AddStaticReset(void (*reset)()) { StaticResets().push_back(reset); }

void Engine::InsertModule(std::unique_ptr<EngineModule> module) {
  const FramePlace place = module->Place();
  // upper_bound places a module after those of equal place, so equals keep their insertion order.
  auto at = std::upper_bound(_modules.begin(), _modules.end(), place,
                             [](FramePlace p, const std::unique_ptr<EngineModule>& m) { return p < m->Place(); });
  _modules.insert(at, std::move(module));
}

std::vector<std::string> Engine::moduleNames() const {
  std::vector<std::string> names;
  for (auto& m : _modules) names.emplace_back(m->Name());
  return names;
}

// Needs the modules alive while hooks run, so they go last, in reverse order. Persistence is
// cleared first so that it cannot hold an object back from the teardown.
Engine::~Engine() {
  // Every object is torn down with its hooks (OnDisable, OnDestroy) before the modules go.
  for (auto& o : _objects) o->_persistent = false;
  std::vector<GameObject*> roots;
  for (auto& o : _objects)
    if (!o->transform()->parent()) roots.push_back(o.get());
  for (GameObject* g : roots) Destroy(g);
  ProcessDestroyQueue();
  _objects.clear();
  for (auto& s : _scheduler->slots)
    if (s.used && s.root) s.root.destroy();
  while (!_modules.empty()) _modules.pop_back();
  // A newer engine may have become current meanwhile; its pointer must stay.
  if (current == this) current = nullptr;
}

// ---------------------------------------------------------------- the frame

void Engine::Step(double dt) {
  Time::frameCount++;
  Time::unscaledDeltaTime = static_cast<float>(dt);
  Time::unscaledTimeAsDouble += dt;
  // With a cap of 0.1, a dt of 2 at timeScale 3 is cut to 0.1, scaled to 0.3 and cut to 0.1 again.
  const double capped = std::min<double>(dt, Time::maximumDeltaTime);
  // The cap holds for the scaled step too, or fast-forward would undo the stall guard.
  Time::deltaTime = static_cast<float>(std::min<double>(capped * Time::timeScale, Time::maximumDeltaTime));
  Time::timeAsDouble += Time::deltaTime;

  // 1. input
  Input::NewFrame();
  for (auto& m : _modules) m->BeginFrame();

  // 2. fixed steps
  _fixedAccumulator += Time::deltaTime;
  const double fdt = Time::fixedDeltaTime;
  if (fdt > 0) {
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over, giving an alpha
    // of 0.5 below. The 1e-9 keeps rounding error from putting off a step that is due.
    while (_fixedAccumulator >= fdt - 1e-9) {
      _fixedAccumulator -= fdt;
      Time::fixedTimeAsDouble += fdt;
      const float frameDelta = Time::deltaTime;
      // Code in the fixed step reads the step's length from deltaTime; the frame's value is put
      // back after it.
      Time::deltaTime = Time::fixedDeltaTime;
      Time::inFixedTimeStep = true;
      FlushStarts();
      Interpolation::BeforeFixedStep();
      RunHook(*_fixedUpdate, &Component::FixedUpdate);
      for (auto& m : _modules) m->FixedStep(Time::fixedDeltaTime);
      Interpolation::AfterFixedStep();
      Time::inFixedTimeStep = false;
      Time::deltaTime = frameDelta;
    }
  }
  // What is drawn this frame lies this far from the last physics state to the next.
  Interpolation::SetAlpha(fdt > 0 ? static_cast<float>(_fixedAccumulator / fdt) : 0.0f);

  // 3. update
  FlushStarts();
  RunHook(*_update, &Component::Update);

  // 4. routines, invokes, delayed destroys; then LateUpdate
  Scheduler& s = *_scheduler;
  const double now = Time::timeAsDouble, realNow = Time::unscaledTimeAsDouble;
  s.Process(s.scaled, [now](const Scheduler::Wait& w) { return now >= w.deadline; });
  s.Process(s.real, [realNow](const Scheduler::Wait& w) { return realNow >= w.deadline; });
  // Frame waits registered during this frame (even in the passes above) wait for the next one.
  const double frame = static_cast<double>(Time::frameCount);
  s.Process(s.nextFrame, [frame](const Scheduler::Wait& w) { return w.deadline < frame; });
  s.Process(s.until, [frame](const Scheduler::Wait& w) { return w.deadline < frame && (*w.until)(); });
  if (!s.invokes.empty()) {
    // A callback may add invokes; they land in the emptied s.invokes rather than in the vector
    // being walked, and are first examined next frame. Entries that are not due move back, and
    // those without an owner are dropped.
    s.invokeWork.swap(s.invokes);
    for (auto& inv : s.invokeWork) {
      if (!inv.owner) continue;
      if (now >= inv.deadline) inv.fn();
      else s.invokes.push_back(std::move(inv));
    }
    s.invokeWork.clear();
  }
  if (!_delayedDestroys.empty()) {
    for (size_t i = 0; i < _delayedDestroys.size();) {
      if (now >= _delayedDestroys[i].deadline) {
        // The object may already be gone, in which case only the entry is removed.
        if (GameObject* g = _delayedDestroys[i].object.Get()) Destroy(g);
        _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
  RunHook(*_lateUpdate, &Component::LateUpdate);

  // 5. render
  Interpolation::BeginPass();
  for (auto& m : _modules) m->Render();

  // 6. end of frame
  s.Process(s.endOfFrame, [](const Scheduler::Wait&) { return true; });
  // Runs after rendering, and ahead of the scene load so that queued destroys are finished before
  // it.
  ProcessDestroyQueue();
  ProcessSceneLoad();
  Interpolation::BeginPass();
  for (auto& m : _modules) m->EndFrame();
}

void Engine::FlushStarts() {
  // Start may create objects whose Start is due too; a bound keeps a runaway chain finite.
  for (int round = 0; round < 64 && !_startQueue.empty(); ++round) {
    // Components queued by a Start go into the other vector and run in the next round; what
    // remains after 64 rounds waits for the next call.
    _startBatch.swap(_startQueue);
    for (auto& ref : _startBatch) {
      Component* c = ref.Get();
      if (!c || !c->_live || c->_started || c->_destroyRequested || c->_gameObject->isDestroying()) continue;
      // Set before the call, so a second queue entry for the same component is skipped.
      c->_started = true;
      c->Start();
    }
    _startBatch.clear();
  }
}

void Engine::RunHook(DispatchList& list, void (Component::*hook)()) {
  list.Prepare();
  auto& calls = list.calls;
  // Prepare has merged additions, so the count is fixed for this walk. A behaviour removed during
  // it leaves a null entry, hence the test on each one.
  for (size_t i = 0, n = calls.size(); i < n; ++i) {
    Component* c = calls[i];
    if (c && c->_started) (c->*hook)();
  }
}

}  // namespace engine
