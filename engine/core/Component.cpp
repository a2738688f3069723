/*
 * Forwards a component's calls to its game object or to the current engine, passing the component
 * itself as owner where ownership matters. The object getters need the component attached, and the
 * engine calls need Engine::current set.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

// ---------------------------------------------------------------- component glue

Component::~Component() {
  // Unindexing keeps lookups by type from returning a freed component.
  if (_indexSlot != kNoIndexSlot && Engine::current) Engine::current->componentIndex().Remove(this);
}
Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name; }
bool Component::CompareTag(std::string_view t) const { return _gameObject->tag == t; }
void Component::SetEnabled(bool v) { Engine::current->SetEnabled(this, v); }
RoutineHandle Component::StartRoutine(Routine r) { return Engine::current->StartRoutine(this, std::move(r)); }
void Component::StopRoutine(RoutineHandle h) { Engine::current->StopRoutine(h); }
void Component::StopAllRoutines() {
  if (!_routines) return;
  std::vector<RoutineHandle> mine;
  // Taking the list first leaves _routines empty and lets the loop walk a vector that stopping
  // cannot change.
  mine.swap(*_routines);
  for (RoutineHandle h : mine) Engine::current->StopRoutine(h);
}
void Component::InvokeAfter(std::function<void()> fn, float seconds) {
  Engine::current->AddInvoke(this, std::move(fn), seconds);
}
void Component::CancelInvoke() { Engine::current->CancelInvokes(this); }

}  // namespace engine
