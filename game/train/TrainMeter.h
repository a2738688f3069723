#pragma once
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/WorldLabel.h"

namespace game {

// One needle gauge of the cab (speed or fuel): the needle turns about its own local
// vertical axis between minRotation (empty) and maxRotation (full scale), and the label
// beside the gauge shows the value as text. Driven by Train::UpdateMeters; no hooks.
class TrainMeter : public engine::Behaviour {
 public:
  // The needle; a child of the gauge, lives as long as it. Its local x and z angles are
  // kept, so tilt the gauge face on a parent and leave the needle turning about y alone.
  engine::Transform* arrow = nullptr;
  engine::Ref<engine::ui::WorldLabel> meterText;
  float minRotation = 0.0f;  // [degrees] needle angle at empty
  float maxRotation = 0.0f;  // [degrees] needle angle at full scale

  // Sets the needle to the fraction t (clamped to 0..1) of the scale and the label to text.
  void SetValue(float t, std::string_view text);
  // What the label shows ("" without one).
  std::string text() const;
};

}  // namespace game
