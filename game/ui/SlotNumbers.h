#pragma once
#include "engine/core/Component.h"

namespace game {

// Writes each slot's number key ("1" to "9", in bar order) into its "Number" label, so a
// desktop player sees which key selects it; slots past nine, and every slot in touch mode,
// show none. Hooks: LateUpdate (the bar may have gained or lost a slot this frame).
class SlotNumbers : public engine::Behaviour {
 public:
  bool showNumbers = true;  // desktop: number keys select slots
  void LateUpdate() override;
};

}  // namespace game
