/*
 * Turns each frame's unscaled time into a smoothed frame rate, stores it in a ring and recomputes
 * the statistics over the whole ring for the label.
 */
#include "game/ui/FPSDisplay2.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"

namespace game {

void FPSDisplay2::Start() { engine::Time::targetFrameRate = _fpsTarget; }

std::string FPSDisplay2::Format(float deltaTime, int average, int highest, int lowest) {
  char b[160];
  std::snprintf(b, sizeof b, "%.1f ms\n Average FPS: %d\n Highest FPS: %d.\n Lowers FPS: %d", deltaTime * 1000.0f, average,
                highest, lowest);
  return b;
}

void FPSDisplay2::Update() {
  // Each frame closes a tenth of the gap to the newest time. From 0, a steady 0.02 s frame first
  // gives 0.002 s, or about 500 FPS, before settling near 50.
  _deltaTime += (engine::Time::unscaledDeltaTime - _deltaTime) * 0.1f;
  const int target = std::max(_fpsTarget, 0);
  // A changed target resizes the ring and clears its samples, which also keeps the index in range.
  if (_fpsBuffer.size() != static_cast<size_t>(target)) {
    _fpsBuffer.assign(static_cast<size_t>(target), 0);
    _fpsBufferIndex = 0;
  }
  if (target > 0) {
    // A frame of no time would be an infinite rate: it counts as the largest integer.
    const float fps = _deltaTime > 0.0f ? 1.0f / _deltaTime : std::numeric_limits<float>::infinity();
    _fpsBuffer[static_cast<size_t>(_fpsBufferIndex)] =
        fps >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(fps);
    if (++_fpsBufferIndex >= target) _fpsBufferIndex = 0;
  }
  int highest = 0, lowest = std::numeric_limits<int>::max();
  // Samples can be as large as the largest int, so their sum needs the wider type.
  long long sum = 0;
  for (int s : _fpsBuffer) {
    highest = std::max(highest, s);
    lowest = std::min(lowest, s);
    sum += s;
  }
  _highest = highest;
  _lowest = lowest;
  _average = target > 0 ? static_cast<int>(sum / target) : 0;
  if (auto* l = _FPSText.Get()) l->text = Format(_deltaTime, _average, _highest, _lowest);
}

}  // namespace game
