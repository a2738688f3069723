#pragma once
// See AdaptiveScale.h: a sliced image's pixels-per-unit multiplier follows the screen as
// AdaptiveUI's scale does. Hooks: OnEnable / OnDisable.
#include "engine/core/Engine.h"

namespace engine::ui {
class Image;
}

namespace game {

class AdaptiveSlicedImage : public engine::Behaviour {
 public:
  float defaultScalePPUM = 1.0f;
  engine::Ref<engine::ui::Image> image;
  bool initializeThis = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChange(float ratio);
  void OnNormalize();
};

}  // namespace game
