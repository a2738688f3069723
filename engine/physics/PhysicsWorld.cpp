/*
 * Sets up a Bullet world, steps it and tears it down. A step copies component changes into Bullet,
 * simulates, writes the poses back and only then dispatches contact events, so handlers see
 * finished poses. The layer matrix stays symmetric, and later changes to it end in MatrixChanged,
 * which copies its rows to the colliders and bodies; Collides reads those copies, not the matrix.
 */
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
// Every pair collides but the ignored ones (pairs naming a layer out of 0..31 are skipped).
void FillMatrix(std::array<uint32_t, kLayerCount>& matrix, const PhysicsSettings& settings) {
  matrix.fill(~0u);
  for (auto [a, b] : settings.ignoredLayerPairs) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) continue;
    // Both rows change, so the answer doesn't depend on which side asks: the pair (3, 5) clears
    // bit 5 of row 3 and bit 3 of row 5.
    matrix[static_cast<size_t>(a)] &= ~(1u << b);
    matrix[static_cast<size_t>(b)] &= ~(1u << a);
  }
}
}  // namespace

// ---------------------------------------------------------------- the world

PhysicsWorld::Impl::Impl(const PhysicsSettings& settings) {
  gravity = Bt(settings.gravity);
  world.setGravity(gravity);
  FillMatrix(matrix, settings);
  // While a box and a triangle share fewer than three contact points, Bullet tilts the shapes
  // slightly and tests again to find more.
  boxTriangle.m_numPerturbationIterations = 3;
  boxTriangle.m_minimumPointsPerturbationThreshold = 3;
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, &boxTriangle);
  // Bullet looks algorithms up by ordered type pair, so each order needs its own entry.
  dispatcher.registerCollisionCreateFunc(TRIANGLE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxTriangle);
  dispatcher.step = &stepCount;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Bullet now refreshes the bounds of active objects only; an inactive one that changes needs
  // updateSingleAabb, as in CompoundChanged.
  world.setForceUpdateAllAabbs(false);
  // These hooks are globals of Bullet, not members of this world, so the destructor has to take
  // them back.
  gContactAddedCallback = CombineMaterials;
  gCompoundChildShapePairCallback = ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
}

PhysicsWorld::Impl::~Impl() {
  // Constraints before bodies, bodies before the shapes they use.
  for (auto& j : joints) {
    DestroyJoint(*j);
    j->joint->_world = nullptr;
    j->joint->_slot = nullptr;
  }
  for (auto& c : colliders) {
    Detach(*c);
    c->collider->_world = nullptr;
    c->collider->_slot = nullptr;
  }
  for (auto& b : bodies) {
    if (b->rb) world.removeRigidBody(b->rb.get());
    // A component can outlive the world. With `_world` null, RigidBody answers from its own fields
    // and its destructor doesn't call Remove.
    b->body->_world = nullptr;
    b->body->_slot = nullptr;
  }
  if (gContactAddedCallback == CombineMaterials) gContactAddedCallback = nullptr;
  if (gCompoundChildShapePairCallback == ChildShapesCollide) gCompoundChildShapePairCallback = nullptr;
  if (gCompoundCompoundChildShapePairCallback == ChildShapesCollide) gCompoundCompoundChildShapePairCallback = nullptr;
}

// ---------------------------------------------------------------- public face

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : _impl(std::make_unique<Impl>(settings)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  Impl& w = *_impl;
  // SyncBody divides by dt to get a carrier's velocity, so a zero step must stop here.
  if (dt <= 0) return;
  w.lastDt = dt;
  ++w.stepCount;
  // Bodies first (a kinematic switch may rebuild pairs), then colliders, then joints. The
  // loops index because a rebuild never adds or removes slots.
  for (size_t i = 0; i < w.bodies.size(); ++i) w.SyncBody(*w.bodies[i], dt);
  for (size_t i = 0; i < w.colliders.size(); ++i) w.Sync(*w.colliders[i]);
  for (size_t i = 0; i < w.joints.size(); ++i) w.SyncJoint(*w.joints[i]);
  // With zero substeps allowed, Bullet takes one step of exactly dt and keeps no leftover time.
  w.world.stepSimulation(dt, 0, dt);
  for (size_t i = 0; i < w.bodies.size(); ++i) w.WriteBack(*w.bodies[i]);
  w.CollectTouching();
  w.DiffAndDispatch();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  Impl& w = *_impl;
  w.gravity = Bt(g);
  w.world.setGravity(w.gravity);
  // Bodies are flagged to ignore the world's gravity, so each gets its own here: zero if kinematic
  // or without gravity. Waking them lets resting bodies respond.
  for (auto& b : w.bodies) {
    w.ApplyGravity(*b);
    b->rb->activate(true);
  }
}

void PhysicsWorld::Apply(const PhysicsSettings& settings) {
  SetGravity(settings.gravity);
  Impl& w = *_impl;
  FillMatrix(w.matrix, settings);
  w.MatrixChanged();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  Impl& w = *_impl;
  auto& m = w.matrix;
  const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
  const std::array<uint32_t, kLayerCount> before = m;
  if (ignore) {
    m[ia] &= ~(1u << b);
    m[ib] &= ~(1u << a);
  } else {
    m[ia] |= 1u << b;
    m[ib] |= 1u << a;
  }
  // MatrixChanged wakes every body, so a call that changes nothing skips it and leaves resting
  // bodies asleep.
  if (m != before) w.MatrixChanged();
}

void PhysicsWorld::ResetLayerCollisions() {
  Impl& w = *_impl;
  w.matrix.fill(~0u);
  w.MatrixChanged();
}

LayerMask PhysicsWorld::CollisionMaskOf(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return {_impl->matrix[static_cast<size_t>(layer)]};
}

Vector3 PhysicsWorld::gravity() const { return V(_impl->gravity); }

size_t PhysicsWorld::bodyCount() const { return _impl->bodies.size(); }

size_t PhysicsWorld::colliderCount() const { return _impl->colliders.size(); }

size_t PhysicsWorld::triggerCount() const { return _impl->triggerColliders; }

size_t PhysicsWorld::touchingCount() const { return _impl->pairs.size(); }

void* PhysicsWorld::nativeWorld() { return &_impl->world; }

}  // namespace engine
