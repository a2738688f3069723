#pragma once
// A plain rectangle of colour (fully transparent by default) that groups controls. Not a
// raycast target unless set so; then it swallows pointers over it, like a modal window's
// backdrop.
#include "engine/ui/Control.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Panel : public Control {
 public:
  Panel() { raycastTarget = false; }
  Color color{0.0f, 0.0f, 0.0f, 0.0f};
  float cornerRadius = 0.0f;  // [canvas units]
  const char* Kind() const override { return "Panel"; }
};

}  // namespace engine::ui
