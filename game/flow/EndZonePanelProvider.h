#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {

// The end of the run on screen: the countdown label (hidden until the countdown starts)
// and the end panel with the score (hidden until the run completes), whose buttons start
// a new run or go to the lobby; both give time back to the game.
// Hooks: Awake (instance), Start (button listeners), OnDestroy.
class EndZonePanelProvider : public engine::Behaviour {
 public:
  static inline EndZonePanelProvider* instance = nullptr;

  // --- authored ---
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::Label> timerText;
  engine::Ref<engine::ui::Label> scoreText;
  engine::Ref<engine::ui::Button> restartButton;  // "New run"
  engine::Ref<engine::ui::Button> lobbyButton;

  bool panelShown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnRestart();
  void OnLobby();
};

}  // namespace game
