#pragma once
// Surface friction shared by colliders. A collider holds a shared_ptr to one, so changing a
// field (the player's controller lowers dynamicFriction while it walks) acts on every
// collider using it from the next physics step.
//
// When two colliders touch, their frictions are combined by the rule of higher priority of
// the two (Average < Minimum < Multiply < Maximum). Colliders without a material use the
// default one (friction 0.6, Average).
#include <memory>

namespace engine {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial {
 public:
  float dynamicFriction = 0.6f;  // [Limit: >= 0] friction while sliding
  float staticFriction = 0.6f;   // [Limit: >= 0] kept for authoring; Bullet uses one coefficient
  float bounciness = 0.0f;       // [Limit: 0..1] restitution
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  // The combined value of two coefficients under the stronger of two rules.
  static float Combine(float a, PhysicMaterialCombine ra, float b, PhysicMaterialCombine rb);
};

}  // namespace engine
