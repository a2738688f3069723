/*
 * Connects coroutine routines to each other and to the engine's scheduler. Awaiting a routine
 * links it to its parent and starts it at once, and its end resumes the parent. The wait types
 * instead register the suspended handle with Engine::current, which must be set by then.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A nested routine hands control straight back to the routine awaiting it; the
  // outermost one returns to the scheduler, which frees it.
  if (auto c = h.promise().continuation) return c;
  // Resuming the no-op coroutine does nothing, so control returns to whoever resumed this one.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  Log::Error("an exception escaped a routine");
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    // Ownership moves with the handle; a copy left in o would destroy the frame twice.
    o._h = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = _h.promise();
  // Must be set before the child runs, since its final suspend reads it to find the parent.
  child.continuation = parent;
  child.slot = parent.promise().slot;
  child.generation = parent.promise().generation;
  return _h;
}

bool RoutineHandle::IsRunning() const { return Engine::current && Engine::current->IsRunning(*this); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
  // The deadline is absolute: waiting 2.5 seconds from time 10 passes 12.5.
  Engine::current->AddWait(Engine::WaitKind::Scaled, h, Time::timeAsDouble + seconds, nullptr);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  Engine::current->AddWait(Engine::WaitKind::Real, h, Time::unscaledTimeAsDouble + seconds, nullptr);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  Engine::current->AddWait(Engine::WaitKind::NextFrame, h, 0.0, nullptr);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  Engine::current->AddWait(Engine::WaitKind::EndOfFrame, h, 0.0, nullptr);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  // Passes a pointer, which stays valid during the wait when this awaiter lives in the suspended
  // coroutine's frame.
  Engine::current->AddWait(Engine::WaitKind::Until, h, 0.0, &condition);
}

}  // namespace engine
