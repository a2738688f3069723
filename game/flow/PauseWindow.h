#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace game {

// The in-run pause menu. Escape (a game controller's Start maps to it) or the on-screen
// pause button opens it: game time stops, all audio is muted and the pointer is freed; the
// same keys, its close button or the restart button close it again. It offers the look
// sensitivity (0 to twice the value in force when the window started), a low-quality
// toggle (no additional lights instead of 2), a restart behind a warning panel and a quit
// to the desktop. It never opens over a stopped game (the death screen, the end of a run),
// and every button that leaves restores time and sound first. Nothing is kept between runs.
// The lobby has it too, without the restart: there it is the way to the desktop.
// Hooks: Awake (state dump), OnEnable/OnDisable (button and toggle listeners), Start
// (slider range, close button, hides the menu, high quality), Update (Escape), OnDestroy.
class PauseWindow : public engine::Behaviour {
 public:
  // --- authored ---
  engine::Ref<engine::GameObject> pauseWindow;         // the menu panel
  engine::Ref<engine::GameObject> pauseWarningWindow;  // "restart the run?" panel
  engine::Ref<engine::ui::Slider> sensitivitySlider;   // optional
  engine::Ref<engine::ui::Button> openButton;          // the on-screen pause button
  engine::Ref<engine::ui::Button> closeButton;         // optional
  engine::Ref<engine::ui::Button> openWarningButton;
  engine::Ref<engine::ui::Button> closeWarningButton;
  engine::Ref<engine::ui::Button> restartGameButton;
  engine::Ref<engine::ui::Button> quitButton;          // optional: back to the desktop
  engine::Ref<engine::ui::Toggle> changeQualityToggle;
  // Optional: while this window is shown (the lobby's class window, which has the pointer
  // already) the menu stays shut.
  engine::Ref<engine::GameObject> blockingWindow;

  void TogglePause();
  void OpenPauseMenu();
  void ClosePauseMenu();
  void OpenPauseWarning();
  void ClosePauseWarning();
  void RestartGame();
  void QuitGame();
  void OnSensitivityChanged(float value);
  // true: low quality, no additional lights; false: high quality, 2 of them.
  void ChangeQuality(bool value);

  bool isPaused() const { return _isPaused; }
  bool warningShown() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The game is stopped by something else (the death screen, the end of a run).
  static bool GameStoppedElsewhere();
  // The end panel is up: the run is over and time stays stopped.
  static bool RunFinished();
  bool BlockedByWindow() const;
  bool _isPaused = false;
  bool _openButtonShown = false;  // the on-screen button is authored visible (touch mode)
};

}  // namespace game
