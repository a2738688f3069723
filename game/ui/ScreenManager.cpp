/*
 * Computes both screen ratios each frame, publishes them in static members and raises events by
 * comparing them with the values kept from the previous frame. Listeners may read the static
 * members as well as the event's argument.
 */
#include "game/ui/ScreenManager.h"

#include "engine/core/Screen.h"

namespace game {

void ScreenManager::Update() {
  const int width = engine::Screen::width, height = engine::Screen::height;
  if (width <= 0 || height <= 0) return;  // a minimised window has no ratio
  const float r = static_cast<float>(width) / static_cast<float>(height);
  // Stored before any event is raised, because handlers such as AdaptiveSlicedImage::OnChange read
  // it instead of their argument.
  currentRatio = r;
  if (r <= maxScreenRatio && r != lastScreenRatio) {
    normalizeInvoke = false;
    onScreenRationChange.Raise(r);
  } else if (r > maxScreenRatio && !normalizeInvoke) {
    normalizeInvoke = true;
    onScreenRationNormalize.Raise();
  }
  const float v = static_cast<float>(height) / static_cast<float>(width);
  currentRatioVertical = v;
  if (v <= maxScreenRatioVertical && v != lastScreenRatioVertical) {
    normalizeInvoke = false;
    onScreenRationChangeVertical.Raise(v);
  } else if (v > maxScreenRatioVertical && !normalizeInvoke) {
    normalizeInvoke = true;
    onScreenRationNormalizeVertical.Raise();
  }
  if (currentRatio != lastScreenRatio) onScreenChanged.Raise(currentRatio);
  if (width != lastWidth || height != lastHeight) onScreenSizeChanged.Raise();
  // The previous values are replaced last, since all the comparisons above need them.
  lastScreenRatio = currentRatio;
  lastScreenRatioVertical = currentRatioVertical;
  lastWidth = width;
  lastHeight = height;
}

}  // namespace game
