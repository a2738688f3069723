#pragma once
// The engine's index of components by type, behind FindObjectsOfType.
//
// Every attached component sits in the bucket of its concrete type (the type given to
// AddComponent), in one list of all of them and one of the live ones (active and enabled);
// both are kept by swap-removal, so joining and leaving cost O(1) and a lookup never walks
// the scene. A lookup by a base type T visits only the buckets whose type derives from T:
// which buckets those are is decided once per (T, concrete type), by a dynamic_cast of the
// first instance seen, and remembered for the life of the process (types do not change).
// So a lookup costs the number of matching buckets plus what it returns.
//
// Order: bucket by bucket in the order their types first appeared, then the bucket's order
// (joining order, disturbed by removals). Deterministic, but not the scene's order.
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// A small number per concrete component type, assigned on first use.
uint32_t NewComponentTypeId();
template <class T>
uint32_t ComponentTypeId() {
  static const uint32_t id = NewComponentTypeId();
  return id;
}

class ComponentIndex {
 public:
  // Which buckets hold components of a type derived from one lookup type.
  struct Query {
    bool (*derives)(const Component*) = nullptr;
    std::vector<uint32_t> matches;   // type ids whose components are of the lookup type
    std::vector<uint32_t> unknown;   // type ids not decided yet (no instance seen so far)
    uint32_t seen = 0;               // type ids below this are in matches, unknown or neither
  };

  void Add(Component* c);      // at attachment; the component's type id is set
  void Remove(Component* c);   // when it is freed (idempotent)
  void SetLive(Component* c, bool live);  // mirrors Component::isActiveAndEnabled (idempotent)

  // Brings the query up to date with the types seen so far and calls f(Component*) for each
  // component of a matching type, live ones only unless includeInactive. f must not attach
  // or free components.
  template <class F>
  void Visit(Query& q, bool includeInactive, F&& f) {
    Update(q);
    for (uint32_t id : q.matches) {
      if (id >= _buckets.size()) continue;
      const Bucket& b = _buckets[id];
      for (Component* c : includeInactive ? b.all : b.live) f(c);
    }
  }
  // The first component Visit would call f with, or nullptr.
  Component* First(Query& q, bool includeInactive) {
    Update(q);
    for (uint32_t id : q.matches) {
      if (id >= _buckets.size()) continue;
      const Bucket& b = _buckets[id];
      const std::vector<Component*>& v = includeInactive ? b.all : b.live;
      if (!v.empty()) return v.front();
    }
    return nullptr;
  }

 private:
  struct Bucket {
    std::vector<Component*> all, live;
  };
  void Update(Query& q);
  Bucket& BucketOf(uint32_t id);

  std::vector<Bucket> _buckets;  // by type id
};

}  // namespace engine
