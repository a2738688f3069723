#pragma once
// A half-line in world space: where it starts and which way it goes. Physics queries take
// one; the camera makes them from screen points.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};  // not necessarily of length 1

  Vector3 GetPoint(float distance) const {
    const float len = glm::length(direction);
    return len > 0.0f ? origin + direction * (distance / len) : origin;
  }
};

}  // namespace engine
