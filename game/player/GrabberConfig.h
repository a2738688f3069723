#pragma once
#include "engine/core/Math.h"

namespace game {

// Tuning of the aim ray and the grab joint. Defaults are the constructor's; the authored
// values come from content/config/grabber.json.
struct GrabberConfig {
  float maxDistanceToGrab = 3.0f;  // [m] [Limit: > 0] length of the hover ray
  float maxDragDistance = 1.6f;    // [m] [Limit: > 0] how far ahead of the camera a held item hangs
  float force = 600.0f;            // [N/m] [Limit: >= 0] spring of the grab joint's drives
  float damping = 6.0f;            // [N s/m] [Limit: >= 0] damper of the same drives
  engine::Color defaultOutlineColor{1.0f, 1.0f, 1.0f, 1.0f};  // outline of an item not pinned
  engine::Color freezeOutlineColor{1.0f, 0.0f, 0.0f, 1.0f};   // outline of a pinned item
};

}  // namespace game
