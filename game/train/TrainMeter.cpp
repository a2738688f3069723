/*
 * Shows a value as a needle angle and a label, skipping whichever is not set.
 */
#include "game/train/TrainMeter.h"

namespace game {

void TrainMeter::SetValue(float t, std::string_view text) {
  if (arrow) {
    engine::Vector3 e = arrow->localEulerAngles();
    // From -90 to 90 degrees, t = 0.75 gives 45.
    e.y = minRotation + engine::Mathf::Clamp01(t) * (maxRotation - minRotation);
    arrow->SetLocalEulerAngles(e);
  }
  if (meterText) meterText->text.assign(text);
}

std::string TrainMeter::text() const { return meterText ? meterText->text : std::string(); }

}  // namespace game
