#include "game/ui/AdaptiveUIBothVertical.h"

#include "engine/core/Screen.h"
#include "game/ui/ScreenManager.h"

namespace game {
namespace {
using SM = ScreenManager;
}  // namespace

void AdaptiveUIBothVertical::OnEnable() {
  Capture();
  OnSize();
  SM::onScreenSizeChanged.Add(this, &AdaptiveUIBothVertical::OnSize);
}
void AdaptiveUIBothVertical::OnDisable() { SM::onScreenSizeChanged.Remove(this, &AdaptiveUIBothVertical::OnSize); }
void AdaptiveUIBothVertical::OnSize() {
  // The screen as it is at this moment, not the manager's last published ratio.
  const int w = engine::Screen::width, h = engine::Screen::height;
  if (w <= 0 || h <= 0) return;
  Apply(defaultScale * (static_cast<float>(h) / static_cast<float>(w) / SM::maxScreenRatioVertical));
}

}  // namespace game
