#pragma once
// See AdaptiveScale.h for the family. Hooks: OnEnable / OnDisable.
#include "game/ui/AdaptiveScale.h"

namespace game {

class AdaptiveUIBothVertical : public AdaptiveScale {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSize();
};

}  // namespace game
