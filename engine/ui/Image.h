#pragma once
// An image: a sprite (or its colour alone when it has no sprite or an untextured one)
// drawn as
//   Simple  stretched over the rectangle,
//   Sliced  a nine-patch: the sprite's border stays unstretched, measured in canvas units
//           as border pixels / pixelsPerUnitMultiplier (a larger multiplier draws thinner
//           borders; an untextured sliced image draws a rounded box whose corner radius is
//           that border),
//   Filled  only the part given by fillAmount (0..1), horizontally, vertically or radially.
#include "engine/ui/Control.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Control {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpriteRef sprite;
  Color color{1.0f};
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right; Vertical: 0 bottom, 1 top;
  // Radial360: starts at the top and runs clockwise (origin ignored).
  int fillOrigin = 0;
  float fillAmount = 1.0f;            // [Limit: 0..1]
  float pixelsPerUnitMultiplier = 1.0f;  // [Limit: > 0] sliced images only

  void SetFillAmount(float v) { fillAmount = Mathf::Clamp01(v); }
  // The sliced border (left, bottom, right, top) in canvas units.
  Vector4 slicedBorder() const;

  const char* Kind() const override { return "Image"; }
};

}  // namespace engine::ui
