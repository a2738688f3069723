/*
 * Shrinks an element in proportion to the screen's width-to-height ratio and gives it back its
 * captured scale above the limit.
 */
#include "game/ui/AdaptiveUI.h"

#include "game/ui/ScreenManager.h"

namespace game {
namespace {
using SM = ScreenManager;
}  // namespace

// Capture comes first because both handlers read defaultScale.
void AdaptiveUI::OnEnable() {
  Capture();
  if (SM::currentRatio > SM::maxScreenRatio) OnNormalize();
  else OnChange(SM::currentRatio);
  SM::onScreenRationChange.Add(this, &AdaptiveUI::OnChange);
  SM::onScreenRationNormalize.Add(this, &AdaptiveUI::OnNormalize);
}
void AdaptiveUI::OnDisable() {
  SM::onScreenRationChange.Remove(this, &AdaptiveUI::OnChange);
  SM::onScreenRationNormalize.Remove(this, &AdaptiveUI::OnNormalize);
}
// At 16:10 the factor is 1.6 / 1.7778 = 0.9.
void AdaptiveUI::OnChange(float ratio) { Apply(ratio / SM::maxScreenRatio * defaultScale); }
void AdaptiveUI::OnNormalize() { Apply(defaultScale); }

}  // namespace game
