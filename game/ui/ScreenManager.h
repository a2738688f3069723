#pragma once
// Watches the screen's size every frame and publishes its aspect ratios and their changes,
// which the adaptive layout behaviours (AdaptiveUI and its kin) follow. Events are raised
// only on a change, apart from the horizontal reset on the first two frames of a screen
// wider than 16:9 (the two axes share the one `normalizeInvoke` latch).
// Hooks: Update.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace game {

class ScreenManager : public engine::Behaviour {
 public:
  static constexpr float maxScreenRatio = 1.7777778f;          // 16:9, width / height
  static constexpr float maxScreenRatioVertical = 0.5625f;     // 9:16, height / width

  static inline float currentRatio = 16.0f / 9.0f;             // width / height
  static inline float currentRatioVertical = 9.0f / 16.0f;     // height / width
  static inline engine::Event<float> onScreenRationChange;
  static inline engine::Event<> onScreenRationNormalize;
  static inline engine::Event<float> onScreenRationChangeVertical;
  static inline engine::Event<> onScreenRationNormalizeVertical;
  static inline engine::Event<float> onScreenChanged;
  static inline engine::Event<> onScreenSizeChanged;

  float lastScreenRatio = 0.0f;
  float lastScreenRatioVertical = 0.0f;
  bool normalizeInvoke = false;
  int lastWidth = 0;
  int lastHeight = 0;

  void Update() override;
};

}  // namespace game
