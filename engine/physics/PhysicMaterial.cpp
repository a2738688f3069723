/*
 * Merges two contact coefficients into one under a single rule.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ra, float b, PhysicMaterialCombine rb) {
  // Relies on enum order: 0.6 Average against 0.2 Minimum gives 0.2, not 0.4.
  switch (std::max(ra, rb)) {
    case PhysicMaterialCombine::Average: return 0.5f * (a + b);
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return 0.5f * (a + b);
}

}  // namespace engine
