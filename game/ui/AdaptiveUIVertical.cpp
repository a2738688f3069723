/*
 * Scales an element by the height-to-width ratio and holds it at its captured scale on taller
 * screens.
 */
#include "game/ui/AdaptiveUIVertical.h"

#include "game/ui/ScreenManager.h"

namespace game {
namespace {
using SM = ScreenManager;
}  // namespace

// The events tell only of later changes, so the present ratio is applied here before subscribing.
void AdaptiveUIVertical::OnEnable() {
  Capture();
  if (SM::currentRatioVertical > SM::maxScreenRatioVertical) OnNormalize();
  else OnChange(SM::currentRatioVertical);
  SM::onScreenRationChangeVertical.Add(this, &AdaptiveUIVertical::OnChange);
  SM::onScreenRationNormalizeVertical.Add(this, &AdaptiveUIVertical::OnNormalize);
}
void AdaptiveUIVertical::OnDisable() {
  SM::onScreenRationChangeVertical.Remove(this, &AdaptiveUIVertical::OnChange);
  SM::onScreenRationNormalizeVertical.Remove(this, &AdaptiveUIVertical::OnNormalize);
}
// A 2000 x 900 screen has a ratio of 0.45, which gives 0.45 / 0.5625 = 0.8 of the captured scale.
void AdaptiveUIVertical::OnChange(float ratio) { Apply(ratio / SM::maxScreenRatioVertical * defaultScale); }
void AdaptiveUIVertical::OnNormalize() { Apply(defaultScale); }

}  // namespace game
