/*
 * Stores an element's first x scale once and applies uniform scales; Apply does nothing until
 * Capture has set rt.
 */
#include "game/ui/AdaptiveScale.h"

#include "game/core/MathExtra.h"

namespace game {

void AdaptiveScale::Capture() {
  if (initializeThis) return;
  rt = transform();
  defaultScale = transform()->localScale().x;
  initializeThis = true;
}

void AdaptiveScale::Apply(float scale) {
  if (rt) rt->SetLocalScale(MathExtra::SetVector3(scale));
}

}  // namespace game
