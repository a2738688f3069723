#pragma once
// The adaptive layout: five small behaviours that resize one interface element on screens
// of other proportions than the 16:9 the interface is authored for. Each captures its element's authored scale
// on its first activation, applies the value for the current screen on every activation,
// and follows ScreenManager's events while active (r = width / height, v = height / width):
//
//   AdaptiveUI              shrinks on screens narrower than 16:9: s = r / (16/9) x default
//   AdaptiveUIVertical      shrinks on screens wider than 16:9:    s = v / (9/16) x default
//   AdaptiveUIBoth          s = r / (16/9) x default on every screen (grows on wider ones)
//   AdaptiveUIBothVertical  s = (height / width) / (9/16) x default on every screen
//   AdaptiveSlicedImage     a sliced image's pixels-per-unit multiplier, as AdaptiveUI
//
// The scale is uniform, (s, s, s). Hooks: OnEnable / OnDisable.
#include "engine/core/Engine.h"

namespace game {

class AdaptiveScale : public engine::Behaviour {
 public:
  float defaultScale = 1.0f;  // the authored x scale, captured on the first activation
  engine::Transform* rt = nullptr;  // the element's own transform: it lives as long as this
  bool initializeThis = false;

 protected:
  void Capture();
  void Apply(float scale);
};

}  // namespace game
