#pragma once
// Components and behaviours: what the game attaches to objects.
//
// The engine calls these hooks, each empty by default (declare overrides public):
//   Awake        once, when the object is created active, or at its first activation
//   OnEnable     whenever the component becomes active and enabled
//   Start        once, before the first Update or FixedUpdate
//   FixedUpdate  every physics step, before the physics world steps
//   Update       every frame
//   LateUpdate   every frame, after routines resume
//   OnDisable    whenever it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, when the object or component is freed (only if Awake ran)
//   OnTriggerEnter/Stay/Exit, OnCollisionEnter/Exit   after each physics step
// Within a hook phase, behaviours run by execution order, then creation order. A type sets
// its order with `static constexpr int executionOrder = N;` (lower runs first, default 0).
// Only types that override Update, FixedUpdate or LateUpdate are visited for them.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Engine;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return _live; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}

  // Starts a routine owned by this component (refused with a warning while its object is
  // inactive). The routine runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `method` on this component after `seconds` of game time, unless the component
  // is destroyed first or CancelInvoke is called. Deactivation does not cancel it.
  template <class C>
  void Invoke(void (C::*method)(), float seconds) {
    C* self = static_cast<C*>(this);
    InvokeAfter([self, method] { (self->*method)(); }, seconds);
  }
  void InvokeAfter(std::function<void()> fn, float seconds);
  void CancelInvoke();

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Bits of DetectHooks.
  enum HookBits : uint32_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kTriggerStay = 8 };
  // The DetectHooks bits of its type: physics sends a trigger's Stay only to listeners.
  uint32_t hooks() const { return _hooks; }
  static constexpr uint32_t kNoIndexSlot = 0xffffffffu;

 protected:
  Component() = default;

 private:
  friend class Engine;
  friend class GameObject;
  friend class ComponentIndex;
  // The flags first, beside the object's header: the per-frame dispatch reads `_started`
  // of every behaviour it calls, so it should share a cache line with the vtable pointer.
  bool _enabled = true;
  bool _live = false;       // OnEnable called and not yet OnDisable
  bool _awoken = false;
  bool _started = false;
  bool _destroyRequested = false;
  uint32_t _hooks = 0;
  int _order = 0;
  // The engine's index by type (ComponentIndex): the concrete type, and where it sits.
  uint32_t _typeId = 0;
  uint32_t _indexSlot = kNoIndexSlot;
  uint32_t _liveSlot = kNoIndexSlot;
  GameObject* _gameObject = nullptr;
  // Its routines, made at its first: most components never start one, and every byte of
  // a component is walked by the frame's dispatch.
  std::unique_ptr<std::vector<RoutineHandle>> _routines;
};

// The base of the game's behaviours.
class Behaviour : public Component {};

// Which per-frame hooks (and OnTriggerStay) a type overrides: a type that declares its own Update has a
// member pointer of a different class type than Component's.
template <class T>
constexpr uint32_t DetectHooks() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= Component::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= Component::kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) m |= Component::kTriggerStay;
  return m;
}

template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::executionOrder; }) return T::executionOrder;
  else return 0;
}

}  // namespace engine
