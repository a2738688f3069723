#pragma once
#include "engine/core/Math.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// Tuning of the aim ray and the grab joint. Defaults are the constructor's; the authored
// values come from content/config/grabber.json.
struct GrabberConfig {
  float maxDistanceToGrab = 3.0f;  // length of the hover ray
  float maxDragDistance = 1.6f;    // how far ahead of the camera a held item hangs
  float force = 600.0f;            // spring of the grab joint's drives
  float damping = 6.0f;            // damper of the same drives
  engine::Color defaultOutlineColor{1.0f, 1.0f, 1.0f, 1.0f};  // outline of an item not pinned
  engine::Color freezeOutlineColor{1.0f, 0.0f, 0.0f, 1.0f};   // outline of a pinned item

  static const engine::FieldTable<GrabberConfig>& Fields();  // units and limits: GrabberConfig.cpp
};

}  // namespace game
