#pragma once
// Base of everything that lives in a scene (game objects and their components), and the
// weak handle `Ref<T>` that goes empty when its target is freed.
//
// Every object takes a slot in one table; a handle is the slot's index plus the slot's
// generation when the handle was made. Freeing an object bumps the generation, so old
// handles resolve to nothing instead of to a dangling pointer.
#include <cstdint>
#include <cstddef>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return _slot; }
  uint32_t SlotGeneration() const { return _generation; }
  // Unique per object for the life of the process; also the creation order.
  uint64_t InstanceId() const { return _instanceId; }

  // Resolves a slot index and generation to the live object, or nullptr.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 private:
  uint32_t _slot;
  uint32_t _generation;
  uint64_t _instanceId;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      _slot = target->SlotIndex();
      _generation = target->SlotGeneration();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return _generation ? static_cast<T*>(Object::Resolve(_slot, _generation)) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { _slot = _generation = 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace engine
