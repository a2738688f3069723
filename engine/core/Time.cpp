/*
 * Puts the shared clock back to its starting values, including settings that game code may have
 * changed.
 */
#include "engine/core/Time.h"

namespace engine {
void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0.0f;
  fixedDeltaTime = 0.02f;
  timeScale = 1.0f;
  maximumDeltaTime = 1.0f / 3.0f;
  targetFrameRate = -1;
  frameCount = 0;
  timeAsDouble = unscaledTimeAsDouble = fixedTimeAsDouble = 0.0;
  inFixedTimeStep = false;
}
}  // namespace engine
