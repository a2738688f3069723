#pragma once

// Private to the engine's own sources: included by engine/core/*.cpp only.

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Behaviours that want one per-frame hook, kept sorted by (execution order, creation).
// Removal during a walk leaves a hole; additions wait in `pending` until the next walk, so
// a walk never sees its vector reallocate.
struct Engine::DispatchList {
  struct Entry {
    int order;
    uint64_t seq;
    Component* c;
    bool operator<(const Entry& o) const { return order != o.order ? order < o.order : seq < o.seq; }
  };
  std::vector<Entry> entries, pending;
  // The components of `entries`, in the same order: the dispatch loop reads only these
  // (a third of the memory of the entries), so it costs about what a bare loop of virtual
  // calls over the same objects does.
  std::vector<Component*> calls;
  bool holes = false;

  void Add(Component* c, int order) { pending.push_back({order, c->InstanceId(), c}); }
  void Remove(Component* c, int order) {
    for (size_t i = 0; i < pending.size(); ++i)
      if (pending[i].c == c) {
        pending.erase(pending.begin() + static_cast<long>(i));
        return;
      }
    const Entry key{order, c->InstanceId(), c};
    auto it = std::lower_bound(entries.begin(), entries.end(), key);
    if (it != entries.end() && it->c == c) {
      it->c = nullptr;
      calls[static_cast<size_t>(it - entries.begin())] = nullptr;
      holes = true;
    }
  }
  void Prepare() {
    if (!holes && pending.empty()) return;
    if (holes) {
      entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.c; }), entries.end());
      holes = false;
    }
    if (!pending.empty()) {
      std::sort(pending.begin(), pending.end());
      const auto mid = static_cast<long>(entries.size());
      entries.insert(entries.end(), pending.begin(), pending.end());
      std::inplace_merge(entries.begin(), entries.begin() + mid, entries.end());
      pending.clear();
    }
    calls.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) calls[i] = entries[i].c;
  }
};

}  // namespace engine
