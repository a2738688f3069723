#pragma once
// Small builders shared by the physics tests: one fixed step per frame, static boxes,
// bodies with one collider, and a probe that records trigger and contact hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace physics_test {

using namespace engine;

inline constexpr double kStep = 0.02;  // one frame = one fixed step

// The layers these tests use: the engine's own and a few of a game's, by number.
enum class Layer : int {
  Default = 0,
  IgnoreRaycast = 2,
  Water = 4,
  Player = 6,
  Ground = 7,
  Item = 8,
  Train = 11,
  Zone = 12,
  HandItem = 14,
};
using engine::operator|;

struct PhysicsTest : ::testing::Test {
  // Declared before the engine so it outlives the exits sent while the engine tears down.
  std::vector<std::string> log;
  testing_support::TestEngine t;
  void Steps(int n) { t.Frames(n, kStep); }
};

inline GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size, Layer layer = Layer::Default,
                             bool trigger = false) {
  GameObject* g = GameObject::Create(name);
  g->SetLayer(layer);
  g->transform()->SetPosition(position);
  auto* c = g->AddComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return g;
}

inline GameObject* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {100, 1, 100}, Layer::Ground); }

template <class C = SphereCollider>
RigidBody* Body(const std::string& name, Vector3 position, bool kinematic = false, Layer layer = Layer::Default) {
  GameObject* g = GameObject::Create(name);
  g->SetLayer(layer);
  g->transform()->SetPosition(position);
  g->AddComponent<C>();
  auto* b = g->AddComponent<RigidBody>();
  b->isKinematic = kinematic;
  return b;
}

// Records "<tag>:<hook>:<other object's name>" for every trigger and contact hook.
struct Probe : Behaviour {
  std::string tag = "p";
  std::vector<std::string>* log = nullptr;
  bool stays = true;
  void Rec(const char* hook, const std::string& other) {
    if (log) log->push_back(tag + ":" + hook + ":" + other);
  }
  void OnTriggerEnter(Collider& o) override { Rec("TriggerEnter", o.gameObject()->name); }
  void OnTriggerStay(Collider& o) override {
    if (stays) Rec("TriggerStay", o.gameObject()->name);
  }
  void OnTriggerExit(Collider& o) override { Rec("TriggerExit", o.gameObject()->name); }
  void OnCollisionEnter(const Collision& c) override {
    Rec("CollisionEnter", c.gameObject->name);
    lastContacts = c.contactCount();
    lastNormal = c.contactCount() ? c.GetContact(0).normal : Vector3(0.0f);
  }
  void OnCollisionExit(const Collision& c) override { Rec("CollisionExit", c.gameObject->name); }
  int lastContacts = 0;
  Vector3 lastNormal{0.0f};
};

inline Probe* AddProbe(GameObject* g, const std::string& tag, std::vector<std::string>& log, bool stays = true) {
  auto* p = g->AddComponent<Probe>();
  p->tag = tag;
  p->log = &log;
  p->stays = stays;
  return p;
}

}  // namespace physics_test
