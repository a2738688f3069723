#pragma once

// Private to the engine's own sources: included by engine/core/*.cpp only.

#include <coroutine>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Routine slots and the lists of what each suspended routine waits for.
struct Engine::Scheduler {
  struct Slot {
    Routine::Handle root;
    Component* owner = nullptr;
    uint32_t generation = 1;
    int executing = 0;
    bool used = false;
    bool stopRequested = false;
  };
  struct Wait {
    uint32_t slot, generation;
    Routine::Handle h;
    double deadline;
    const std::function<bool()>* until;
  };
  struct Invoke {
    Ref<Component> owner;
    std::function<void()> fn;
    double deadline;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<Wait> scaled, real, nextFrame, endOfFrame, until, work;
  std::vector<Invoke> invokes, invokeWork;

  bool Valid(uint32_t slot, uint32_t gen) const {
    return slot < slots.size() && slots[slot].used && slots[slot].generation == gen && !slots[slot].stopRequested;
  }
  void Free(uint32_t slot) {
    Slot& s = slots[slot];
    Routine::Handle h = s.root;
    s.used = false;
    s.root = nullptr;
    s.owner = nullptr;
    s.stopRequested = false;
    if (++s.generation == 0) s.generation = 1;
    freeSlots.push_back(slot);
    if (h) h.destroy();  // runs the locals' destructors; the slot is already released
  }
  void Resume(uint32_t slot, std::coroutine_handle<> h) {
    slots[slot].executing++;
    h.resume();
    Slot& s = slots[slot];  // the vector may have grown meanwhile
    if (--s.executing == 0 && (s.stopRequested || s.root.done())) Free(slot);
  }
  template <class Ready>
  void Process(std::vector<Wait>& list, Ready ready) {
    if (list.empty()) return;  // keeps the big buffers with the lists that use them
    work.swap(list);
    for (const Wait& w : work) {
      if (!Valid(w.slot, w.generation)) continue;
      // A WaitUntil condition is game code: it may stop this very routine, whose frame
      // (holding the condition) must outlive the call.
      slots[w.slot].executing++;
      const bool go = ready(w);
      if (--slots[w.slot].executing == 0 && slots[w.slot].stopRequested) {
        Free(w.slot);
        continue;
      }
      if (go) Resume(w.slot, w.h);
      else list.push_back(w);
    }
    work.clear();
  }
};

}  // namespace engine
