#pragma once
// Tints the fog and the sky's horizon with the colour of the region the player is in
// (content/world/Regions.h), on top of whatever the day and night cycle has set. The
// cycle writes the fog only while it blends, so the tint keeps the cycle's last colour as
// its base and takes a new base whenever it finds a colour it did not write itself.
// Hooks: LateUpdate (after the cycle's Update). Reads the player's z and the generator's
// save-zone spacing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

class RegionFog : public engine::Behaviour {
 public:
  void LateUpdate() override;

 private:
  engine::Color _fogBase{0.0f}, _fogApplied{-1.0f};
  engine::Color _skyBase{0.0f}, _skyApplied{-1.0f};
};

}  // namespace content
