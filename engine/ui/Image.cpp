/*
 * Converts sprite border pixels to canvas units, with a floor under the divisor.
 */
#include "engine/ui/Image.h"

namespace engine::ui {

Vector4 Image::slicedBorder() const {
  if (!sprite) return Vector4(0.0f);
  const float m = pixelsPerUnitMultiplier > 1e-4f ? pixelsPerUnitMultiplier : 1e-4f;
  return sprite->border / m;
}

}  // namespace engine::ui
