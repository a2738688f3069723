/*
 * Gives each live object a slot in a shared table and resolves slot and generation pairs back to
 * objects. Freed slots are reused, last freed first, and the generation tells their occupants
 * apart.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  uint64_t nextId = 1;
};
SlotTable& Table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (t.free.empty()) {
    _slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  } else {
    _slot = t.free.back();
    t.free.pop_back();
  }
  // Taken after the push_back above, which may move the slots.
  Slot& s = t.slots[_slot];
  s.object = this;
  _generation = s.generation;
  _instanceId = t.nextId++;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[_slot];
  s.object = nullptr;
  // On wrapping, 4294967295 goes to 1 rather than 0.
  if (++s.generation == 0) s.generation = 1;  // 0 means "no object" in a handle
  t.free.push_back(_slot);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const SlotTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
