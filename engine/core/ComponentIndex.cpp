#include "engine/core/ComponentIndex.h"

#include "engine/core/Component.h"

namespace engine {
namespace {
uint32_t g_typeCount = 0;
constexpr uint32_t kNoSlot = Component::kNoIndexSlot;

// Swap-removal of c from v, where slotOf names the member that holds each one's position.
void Unplace(std::vector<Component*>& v, Component* c, uint32_t Component::*slotOf) {
  const uint32_t i = c->*slotOf;
  if (i == kNoSlot) return;
  Component* last = v.back();
  v[i] = last;
  last->*slotOf = i;
  v.pop_back();
  c->*slotOf = kNoSlot;
}
}  // namespace

uint32_t NewComponentTypeId() { return g_typeCount++; }

ComponentIndex::Bucket& ComponentIndex::BucketOf(uint32_t id) {
  if (id >= _buckets.size()) _buckets.resize(id + 1);
  return _buckets[id];
}

void ComponentIndex::Add(Component* c) {
  Bucket& b = BucketOf(c->_typeId);
  if (c->_indexSlot != kNoSlot) return;
  c->_indexSlot = static_cast<uint32_t>(b.all.size());
  b.all.push_back(c);
}

void ComponentIndex::Remove(Component* c) {
  if (c->_typeId >= _buckets.size()) return;
  Bucket& b = _buckets[c->_typeId];
  Unplace(b.live, c, &Component::_liveSlot);
  Unplace(b.all, c, &Component::_indexSlot);
}

void ComponentIndex::SetLive(Component* c, bool live) {
  if (c->_indexSlot == kNoSlot) return;  // not indexed (freed, or another engine's)
  Bucket& b = _buckets[c->_typeId];
  if (live && c->_liveSlot == kNoSlot) {
    c->_liveSlot = static_cast<uint32_t>(b.live.size());
    b.live.push_back(c);
  } else if (!live) {
    Unplace(b.live, c, &Component::_liveSlot);
  }
}

void ComponentIndex::Update(Query& q) {
  for (; q.seen < g_typeCount; ++q.seen) q.unknown.push_back(q.seen);
  // A type is decided by any one of its instances; one with none right now waits.
  for (size_t i = 0; i < q.unknown.size();) {
    const uint32_t id = q.unknown[i];
    if (id < _buckets.size() && !_buckets[id].all.empty()) {
      if (q.derives(_buckets[id].all.front())) q.matches.push_back(id);
      q.unknown[i] = q.unknown.back();
      q.unknown.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace engine
