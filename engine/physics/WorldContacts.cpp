#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// ---------------------------------------------------------------- events

void PhysicsWorld::Impl::Call(GameObject* g, const std::function<void(Component&)>& fn) {
  if (!g) return;
  std::vector<Ref<Component>> comps;
  comps.reserve(g->components().size());
  for (auto& c : g->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(*c);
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
  Collision forA, forB;
  forA.collider = b;
  forA.rigidbody = b->_slot->body ? b->_slot->body->body : nullptr;
  forA.gameObject = b->gameObject();
  forA.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
  forA.contacts = e.points;
  forB.collider = a;
  forB.rigidbody = a->_slot->body ? a->_slot->body->body : nullptr;
  forB.gameObject = a->gameObject();
  forB.relativeVelocity = -forA.relativeVelocity;
  for (const ContactPoint& p : e.points) {
    ContactPoint q = p;
    q.normal = -p.normal;
    std::swap(q.thisCollider, q.otherCollider);
    forB.contacts.push_back(q);
  }
  Ref<Collider> ra(a), rb(b);
  SendTo(*a, [&](Component& c) { (c.*hook)(forA); });
  if (ra && rb && rb->_slot) SendTo(*rb, [&](Component& c) { (c.*hook)(forB); });
}

void PhysicsWorld::Impl::CollectTouching() {
  touching.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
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
      auto [it, fresh] = touching.try_emplace(Key{sa->id, sb->id}, Touch{sa, sb, sa->trigger || sb->trigger, {}});
      it->second.points.push_back(cp);
    }
  }
}

void PhysicsWorld::Impl::DiffAndDispatch() {
  events.clear();
  for (auto it = pairs.begin(); it != pairs.end();) {
    auto now = touching.find(it->first);
    if (now == touching.end() || now->second.trigger != it->second.trigger) {
      events.push_back({EventKind::Exit, it->second.trigger, it->second.a->collider, it->second.b->collider, {}});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [key, t] : touching) {
    auto [it, fresh] = pairs.try_emplace(key, Pair{t.a, t.b, t.trigger});
    events.push_back({fresh ? EventKind::Enter : EventKind::Stay, t.trigger, t.a->collider, t.b->collider,
                      std::move(t.points)});
  }
  touching.clear();
  std::vector<Event> work;
  work.swap(events);
  for (const Event& e : work) Deliver(e);
}

// The slot leaves: its partners hear the exit now, while it still exists.
void PhysicsWorld::Impl::ExitPairsOf(ColliderSlot& c) {
  std::vector<Event> exits;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.a == &c || it->second.b == &c) {
      exits.push_back({EventKind::Exit, it->second.trigger, it->second.a->collider, it->second.b->collider, {}});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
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
