/*
 * Scales an image's pixels-per-unit multiplier with the screen ratio, up to its captured value.
 * OnEnable captures once, applies the present ratio and then subscribes; OnDisable removes the
 * same two handlers, so changes missed while disabled are caught up on the next enable.
 */
#include "game/ui/AdaptiveSlicedImage.h"

#include "engine/ui/Image.h"
#include "game/ui/ScreenManager.h"

namespace game {
namespace {
using SM = ScreenManager;
}  // namespace

void AdaptiveSlicedImage::OnEnable() {
  if (!initializeThis) {
    image = GetComponent<engine::ui::Image>();
    if (auto* i = image.Get()) defaultScalePPUM = i->pixelsPerUnitMultiplier;
    initializeThis = true;
  }
  if (SM::currentRatio > SM::maxScreenRatio) OnNormalize();
  else OnChange(SM::currentRatio);
  SM::onScreenRationChange.Add(this, &AdaptiveSlicedImage::OnChange);
  SM::onScreenRationNormalize.Add(this, &AdaptiveSlicedImage::OnNormalize);
}
void AdaptiveSlicedImage::OnDisable() {
  SM::onScreenRationChange.Remove(this, &AdaptiveSlicedImage::OnChange);
  SM::onScreenRationNormalize.Remove(this, &AdaptiveSlicedImage::OnNormalize);
}
// At 4:3 the factor is 1.3333 / 1.7778 = 0.75, so a captured multiplier of 2 becomes 1.5.
void AdaptiveSlicedImage::OnChange(float) {
  // Always the current ratio, whatever the event carried.
  if (auto* i = image.Get()) i->pixelsPerUnitMultiplier = defaultScalePPUM * (SM::currentRatio / SM::maxScreenRatio);
}
void AdaptiveSlicedImage::OnNormalize() {
  if (auto* i = image.Get()) i->pixelsPerUnitMultiplier = defaultScalePPUM;
}

}  // namespace game
