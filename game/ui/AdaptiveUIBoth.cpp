/*
 * Rescales an element on every screen size change, without an upper limit: at 21:9 the factor is
 * 2.3333 / 1.7778 = 1.3125.
 */
#include "game/ui/AdaptiveUIBoth.h"

#include "game/ui/ScreenManager.h"

namespace game {
namespace {
using SM = ScreenManager;
}  // namespace

void AdaptiveUIBoth::OnEnable() {
  Capture();
  OnSize();
  SM::onScreenSizeChanged.Add(this, &AdaptiveUIBoth::OnSize);
}
void AdaptiveUIBoth::OnDisable() { SM::onScreenSizeChanged.Remove(this, &AdaptiveUIBoth::OnSize); }
void AdaptiveUIBoth::OnSize() { Apply(SM::currentRatio / SM::maxScreenRatio * defaultScale); }

}  // namespace game
