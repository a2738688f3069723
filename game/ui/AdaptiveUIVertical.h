#pragma once
// See AdaptiveScale.h for the family. Hooks: OnEnable / OnDisable.
#include "game/ui/AdaptiveScale.h"

namespace game {

class AdaptiveUIVertical : public AdaptiveScale {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChange(float ratio);
  void OnNormalize();
};

}  // namespace game
