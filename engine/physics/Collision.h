#pragma once
// What OnCollisionEnter / OnCollisionExit receive: the other collider, its body and the
// contact points of the step. Pointers are valid during the call only; keep Refs beyond it.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class GameObject;

struct ContactPoint {
  Vector3 point{0.0f};   // world position of the contact (the surfaces meet within `separation`)
  Vector3 normal{0.0f};  // unit, from the other collider toward this one
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  RigidBody* rigidbody = nullptr;  // the other collider's attached body (nullptr if static)
  GameObject* gameObject = nullptr;  // the other collider's object
  Vector3 relativeVelocity{0.0f};  // the other's velocity minus this one's, at the step
  std::vector<ContactPoint> contacts;  // empty on exit

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
