#pragma once
// The root of an interface tree: controls below this GameObject are laid out on a
// reference canvas (1920 x 1080 by default) scaled to the window.
//
// Scaling rule (like a canvas scaler in "match width or height" mode): the scale factor is
// the logarithmic blend of the width ratio and the height ratio,
//   scaleFactor = exp(lerp(ln(screenW / refW), ln(screenH / refH), matchWidthOrHeight))
// and the canvas measures (screenW, screenH) / scaleFactor units. The default match is 1:
// the height always measures 1080 units, so a 16:9 screen is exactly the reference, a 4:3
// screen is a narrower canvas (1440 x 1080) and a 2400 x 1080 phone a wider one
// (2400 x 1080); the adaptive layout behaviours shrink elements on the narrow ones.
//
// Canvases draw in `sortingOrder` (higher on top), then in the order they were enabled.
// Hooks: OnEnable / OnDisable (registers the canvas for drawing and hit-testing).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 1.0f;  // 0: match width, 1: match height [Limit: 0..1]
  int sortingOrder = 0;

  // Screen pixels per canvas unit for the current `Screen` size.
  float scaleFactor() const;
  // The canvas size in canvas units.
  Vector2 size() const;
  Vector2 ScreenToCanvas(const Vector2& screenPixels) const { return screenPixels / scaleFactor(); }
  Vector2 CanvasToScreen(const Vector2& canvasUnits) const { return canvasUnits * scaleFactor(); }

  // Enabled canvases in drawing order (nested canvases are not roots and are left out).
  static std::vector<Canvas*> Roots();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
