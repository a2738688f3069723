#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Label.h"

namespace game {

// The player's heads-up display beyond the crosshair and the stamina bar: shows the touch
// controls only in touch mode, and a hint line that says what the keys (or buttons) do
// right now: walking, seated at the controls, or seated with an empty tank.
// Hooks: Start (touch controls shown or hidden by ControllerConfig.isPC), Update (hint).
class PlayerHud : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Label> hint;
  // The joystick, the jump button and the touch-look panel.
  std::vector<engine::Ref<engine::GameObject>> touchControls;

  void Start() override;
  void Update() override;
};

}  // namespace game
