/*
 * Starts and stops routines, parks them on the scheduler's wait lists and queues delayed calls. A
 * routine is identified by its slot index and that slot's generation, held both in the
 * RoutineHandle given to callers and in the coroutine's promise, which is where AddWait reads them
 * back.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  if (!owner->_gameObject || !owner->_gameObject->_activeInHierarchy || owner->_gameObject->_dying) {
    Log::Warning("Routine couldn't be started because the game object '" +
                 (owner->_gameObject ? owner->_gameObject->name : std::string("?")) + "' is inactive");
    return {};
  }
  // From here the slot holds the coroutine, not the wrapper; an empty routine returns before it
  // takes a slot.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Scheduler& s = *_scheduler;
  uint32_t idx;
  if (s.freeSlots.empty()) {
    idx = static_cast<uint32_t>(s.slots.size());
    s.slots.emplace_back();
  } else {
    idx = s.freeSlots.back();
    s.freeSlots.pop_back();
  }
  Scheduler::Slot& slot = s.slots[idx];
  slot.root = h;
  slot.owner = owner;
  slot.used = true;
  slot.stopRequested = false;
  slot.executing = 0;
  h.promise().slot = idx;
  h.promise().generation = slot.generation;
  RoutineHandle handle{idx, slot.generation};
  if (!owner->_routines) owner->_routines = std::make_unique<std::vector<RoutineHandle>>();
  auto& mine = *owner->_routines;
  // Handles of finished routines are dropped on each start, so a long-lived owner's list does not
  // keep growing.
  mine.erase(std::remove_if(mine.begin(), mine.end(), [this](RoutineHandle r) { return !IsRunning(r); }), mine.end());
  mine.push_back(handle);
  // Comes last because the routine's code may start or stop routines itself, so its slot, promise
  // and owner entry must be complete by then.
  s.Resume(idx, h);
  return handle;
}

bool Engine::IsRunning(RoutineHandle r) const { return _scheduler->Valid(r.slot, r.generation); }

void Engine::StopRoutine(RoutineHandle r) {
  Scheduler& s = *_scheduler;
  if (!s.Valid(r.slot, r.generation)) return;
  s.slots[r.slot].stopRequested = true;
  // Destroying a coroutine while its own code runs is undefined behaviour, so a routine that is
  // executing only gets the flag set above.
  if (s.slots[r.slot].executing == 0) s.Free(r.slot);
}

void Engine::AddWait(WaitKind kind, Routine::Handle h, double deadline, const std::function<bool()>* until) {
  Scheduler& s = *_scheduler;
  // Frame-based waits keep the frame they were registered in.
  if (kind == WaitKind::NextFrame || kind == WaitKind::Until) deadline = static_cast<double>(Time::frameCount);
  // Only the pointer to the condition is stored, so the function must outlive the wait.
  const Scheduler::Wait w{h.promise().slot, h.promise().generation, h, deadline, until};
  switch (kind) {
    case WaitKind::Scaled: s.scaled.push_back(w); break;
    case WaitKind::Real: s.real.push_back(w); break;
    case WaitKind::NextFrame: s.nextFrame.push_back(w); break;
    case WaitKind::EndOfFrame: s.endOfFrame.push_back(w); break;
    case WaitKind::Until: s.until.push_back(w); break;
  }
}

void Engine::AddInvoke(Component* owner, std::function<void()> fn, float seconds) {
  // The deadline is in scaled time: 2.5 seconds asked for at time 10 falls due at 12.5.
  _scheduler->invokes.push_back({Ref<Component>(owner), std::move(fn), Time::timeAsDouble + seconds});
}

void Engine::CancelInvokes(Component* owner) {
  auto& v = _scheduler->invokes;
  v.erase(std::remove_if(v.begin(), v.end(), [owner](const Scheduler::Invoke& i) { return i.owner.Get() == owner; }), v.end());
  // Called from an invoked method: the calls still waiting in this frame's pass go too.
  for (auto& i : _scheduler->invokeWork)
    if (i.owner.Get() == owner) i.owner.Reset();
}

}  // namespace engine
