#pragma once
// A simulated body: mass, velocities, forces. Its colliders are the ones on its object and
// below it that have no nearer body.
//
// A dynamic body writes its pose to the transform after every physics step; moving the
// transform from code teleports it. Under a moving parent it is carried along (the player
// standing in the train): the parent's motion is added to its velocity for the step, so it
// rides without drifting, and `velocity()` stays relative to the carrier.
// A kinematic body is not simulated: it follows its transform as a kinematic target (moving
// it gives it a velocity, so resting bodies are dragged by friction) and ignores forces.
//
// Fields are read at the start of each physics step: switching kinematic or gravity takes
// effect from the next step. Drag follows v *= 1 / (1 + drag * dt) every step.
// `interpolation`: draw the body between its last two physics states (smooth at any frame
// rate; engine/core/Interpolation.h). Only rendering and audio see that; the simulation,
// queries and the transform keep the simulated pose.
// Hooks used: OnEnable / OnDisable add it to and remove it from the world.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct BodySlot;

enum class ForceMode {
  Force,           // continuous, mass-dependent (N): integrated over the step
  Impulse,         // instantaneous change of momentum (N s)
  VelocityChange,  // instantaneous change of velocity, mass ignored
  Acceleration,    // continuous, mass ignored
};

class RigidBody : public Component {
 public:
  ~RigidBody() override;

  float mass = 1.0f;          // [Units: kg] [Limit: > 0]
  float drag = 0.0f;          // [Limit: >= 0] linear drag
  float angularDrag = 0.05f;  // [Limit: >= 0]
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;  // no turning from contacts, torques or joints
  bool interpolation = false;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);
  // Ignored by kinematic bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // The body's world position and rotation as the simulation holds them.
  Vector3 position() const;
  Quaternion rotation() const;
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  BodySlot* _slot = nullptr;
  // Held while the body is outside a world (inactive object, no physics module).
  Vector3 _velocity{0.0f}, _angularVelocity{0.0f};
};

}  // namespace engine
