#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// ---------------------------------------------------------------- events

namespace {
// Snapshots of an object's components for Call, one per nesting level (a hook may remove a
// collider, whose exits are sent from inside the walk): kept, so a walk allocates nothing.
std::vector<std::vector<Ref<Component>>>& CallScratch() {
  static std::vector<std::vector<Ref<Component>>> levels;
  return levels;
}
size_t g_callDepth = 0;

// Whether any live behaviour of the object overrides OnTriggerStay.
bool ListensToStay(const GameObject* g) {
  if (!g) return false;
  for (auto& c : g->components())
    if ((c->hooks() & Component::kTriggerStay) && c->isActiveAndEnabled()) return true;
  return false;
}

bool ListensToStay(const ColliderSlot& s) {
  return ListensToStay(s.collider->gameObject()) || (s.body && ListensToStay(s.body->body->gameObject()));
}
}  // namespace

void PhysicsWorld::Impl::Call(GameObject* g, const std::function<void(Component&)>& fn) {
  if (!g) return;
  auto& levels = CallScratch();
  if (levels.size() <= g_callDepth) levels.resize(g_callDepth + 1);
  std::vector<Ref<Component>>& comps = levels[g_callDepth];
  comps.clear();
  for (auto& c : g->components()) comps.emplace_back(c.get());
  ++g_callDepth;
  // By index: a deeper call may grow `levels`, which moves this vector.
  for (size_t i = 0; i < levels[g_callDepth - 1].size(); ++i)
    if (Component* c = levels[g_callDepth - 1][i].Get(); c && c->isActiveAndEnabled()) fn(*c);
  --g_callDepth;
}

// The behaviours that hear about `self`: those of its object and of its body's object.
void PhysicsWorld::Impl::SendTo(Collider& self, const std::function<void(Component&)>& fn) {
  GameObject* own = self.gameObject();
  GameObject* bodyObject = self._slot && self._slot->body ? self._slot->body->body->gameObject() : nullptr;
  Ref<GameObject> bodyRef(bodyObject);
  Call(own, fn);
  if (bodyObject && bodyObject != own && bodyRef) Call(bodyRef.Get(), fn);
}

Vector3 PhysicsWorld::Impl::VelocityOf(const Collider& c) {
  return c._slot && c._slot->body ? V(c._slot->body->rb->getLinearVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::Impl::Deliver(const Event& e) {
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  if (!a || !b || !a->_slot || !b->_slot) return;
  if (e.trigger) {
    Ref<Collider> ra(a), rb(b);
    auto hook = e.kind == EventKind::Enter ? &Component::OnTriggerEnter
              : e.kind == EventKind::Stay ? &Component::OnTriggerStay : &Component::OnTriggerExit;
    SendTo(*a, [&](Component& c) { if (Collider* o = rb.Get()) (c.*hook)(*o); });
    Collider* a2 = ra.Get();
    Collider* b2 = rb.Get();
    if (a2 && b2 && a2->_slot && b2->_slot) SendTo(*b2, [&](Component& c) { if (Collider* o = ra.Get()) (c.*hook)(*o); });
    return;
  }
  if (e.kind == EventKind::Stay) return;
  auto hook = e.kind == EventKind::Enter ? &Component::OnCollisionEnter : &Component::OnCollisionExit;
  Collision ownA, ownB;
  const bool outer = delivering == 0;
  Collision& forA = outer ? deliverA : ownA;
  Collision& forB = outer ? deliverB : ownB;
  forA.contacts.clear();
  forB.contacts.clear();
  struct Depth {
    int& n;
    explicit Depth(int& d) : n(d) { ++n; }
    ~Depth() { --n; }
  } depth(delivering);
  forA.collider = b;
  forA.rigidbody = b->_slot->body ? b->_slot->body->body : nullptr;
  forA.gameObject = b->gameObject();
  forA.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
  forA.contacts.assign(eventPoints.begin() + e.first, eventPoints.begin() + e.first + e.count);
  forB.collider = a;
  forB.rigidbody = a->_slot->body ? a->_slot->body->body : nullptr;
  forB.gameObject = a->gameObject();
  forB.relativeVelocity = -forA.relativeVelocity;
  for (const ContactPoint& p : forA.contacts) {
    ContactPoint q = p;
    q.normal = -p.normal;
    std::swap(q.thisCollider, q.otherCollider);
    forB.contacts.push_back(q);
  }
  Ref<Collider> ra(a), rb(b);
  SendTo(*a, [&](Component& c) { (c.*hook)(forA); });
  if (ra && rb && rb->_slot) SendTo(*rb, [&](Component& c) { (c.*hook)(forB); });
}

// The contact points of this step's awake pairs. A manifold whose two sides both sleep
// (Awake) was not tested by Bullet this step; its pair stays as it was (DiffAndDispatch).
void PhysicsWorld::Impl::CollectTouching() {
  found.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    if (!Awake(oa, stepCount) && !Awake(ob, stepCount)) continue;
    if (!Interacts(oa, ob)) {
      m->clearManifold();
      continue;
    }
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kTouchDistance) continue;
      ColliderSlot* sa = SlotOf(oa, p.m_index0);
      ColliderSlot* sb = SlotOf(ob, p.m_index1);
      if (!sa || !sb || sa == sb || !Collides(*sa, *sb)) continue;
      ContactPoint cp;
      cp.point = V(p.getPositionWorldOnB());
      cp.normal = V(p.m_normalWorldOnB);
      cp.separation = p.getDistance();
      if (sa->id > sb->id) {
        std::swap(sa, sb);
        cp.point = V(p.getPositionWorldOnA());
        cp.normal = -cp.normal;
      }
      cp.thisCollider = sa->collider;
      cp.otherCollider = sb->collider;
      found.push_back({Key{sa->id, sb->id}, static_cast<uint32_t>(found.size()), sa, sb, cp});
    }
  }
  // std::sort allocates nothing; the order found breaks ties, so points keep their order.
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
}

// Walks the pairs held from the last step and this step's touches, both by key: exits first
// (in key order), then enters and stays. A held pair missing from this step's touches whose
// two sides both sleep is kept, silently. Stays go only to pairs where someone listens.
void PhysicsWorld::Impl::DiffAndDispatch() {
  events.clear();
  eventPoints.clear();
  nextPairs.clear();
  // Exits, in key order.
  {
    size_t f = 0;
    for (const Pair& p : pairs) {
      while (f < found.size() && found[f].key < p.key) ++f;
      const bool touched = f < found.size() && found[f].key == p.key;
      const bool trigger = touched && (found[f].a->trigger || found[f].b->trigger);
      if (touched ? trigger != p.trigger : (Awake(*p.a, stepCount) || Awake(*p.b, stepCount)))
        events.push_back({EventKind::Exit, p.trigger, p.a->collider, p.b->collider});
    }
  }
  // Enters and stays, in key order, and the pairs held from now on.
  size_t held = 0;
  for (size_t f = 0; f < found.size();) {
    const Found& head = found[f];
    size_t end = f + 1;
    while (end < found.size() && found[end].key == head.key) ++end;
    // Held pairs before this key that were not touched: kept if both sides sleep.
    while (held < pairs.size() && pairs[held].key < head.key) {
      const Pair& p = pairs[held++];
      if (!Awake(*p.a, stepCount) && !Awake(*p.b, stepCount)) nextPairs.push_back(p);
    }
    const bool trigger = head.a->trigger || head.b->trigger;
    const bool wasHeld = held < pairs.size() && pairs[held].key == head.key && pairs[held].trigger == trigger;
    if (held < pairs.size() && pairs[held].key == head.key) ++held;
    nextPairs.push_back({head.key, head.a, head.b, trigger});
    if (!wasHeld || (trigger && (ListensToStay(*head.a) || ListensToStay(*head.b)))) {
      Event e{wasHeld ? EventKind::Stay : EventKind::Enter, trigger, head.a->collider, head.b->collider};
      if (!trigger) {  // only collisions carry their points
        e.first = static_cast<uint32_t>(eventPoints.size());
        e.count = static_cast<uint32_t>(end - f);
        for (size_t i = f; i < end; ++i) eventPoints.push_back(found[i].point);
      }
      events.push_back(e);
    }
    f = end;
  }
  while (held < pairs.size()) {
    const Pair& p = pairs[held++];
    if (!Awake(*p.a, stepCount) && !Awake(*p.b, stepCount)) nextPairs.push_back(p);
  }
  pairs.swap(nextPairs);
  // Hooks may step into the world (queries, removals): deliver from a buffer of our own.
  work.swap(events);
  for (const Event& e : work) Deliver(e);
  work.clear();
}

// The slot leaves: its partners hear the exit now, while it still exists.
void PhysicsWorld::Impl::ExitPairsOf(ColliderSlot& c) {
  std::vector<Event> exits;
  std::erase_if(pairs, [&](const Pair& p) {
    if (p.a != &c && p.b != &c) return false;
    exits.push_back({EventKind::Exit, p.trigger, p.a->collider, p.b->collider});
    return true;
  });
  Collider* self = c.collider;
  for (const Event& e : exits) {
    Collider* other = e.a.Get() == self ? e.b.Get() : e.a.Get();
    if (!other || !other->_slot) continue;
    if (e.trigger) {
      SendTo(*other, [&](Component& comp) { comp.OnTriggerExit(*self); });
    } else {
      Collision col;
      col.collider = self;
      col.rigidbody = c.body ? c.body->body : nullptr;
      col.gameObject = self->gameObject();
      SendTo(*other, [&](Component& comp) { comp.OnCollisionExit(col); });
    }
  }
}

// ---------------------------------------------------------------- public face

void PhysicsWorld::ResetPairs() { _impl->pairs.clear(); }

}  // namespace engine
