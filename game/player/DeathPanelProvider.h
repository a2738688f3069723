#pragma once
#include "engine/core/Engine.h"

namespace engine::ui {
class Button;
}

namespace game {

// The death screen's three buttons: restart the run, revive (the advert request goes out
// first, in the same click), or go to the lobby. Listeners live while the panel is shown.
// Hooks: OnEnable / OnDisable.
class DeathPanelProvider : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> _restartButton;
  engine::Ref<engine::ui::Button> _reviveButton;
  engine::Ref<engine::ui::Button> _lobbyButton;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRestart();
  void OnRevive();
  void OnLobby();
};

}  // namespace game
