#include "game/flow/PauseWindow.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "game/audio/AudioManager.h"
#include "game/flow/EndZonePanelProvider.h"
#include "game/flow/GameManager.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"

namespace game {
using engine::Time;

namespace {
constexpr int kHighQualityLights = 2;
}  // namespace

void PauseWindow::Awake() {
  engine::StateDump::Register("pause", [this](nlohmann::json& j) {
    const int lights = engine::RenderSettings::maxAdditionalLights;
    j = {{"isPaused", _isPaused},
         {"warningShown", warningShown()},
         {"quality", lights == 0 ? "low" : "high"},
         {"additionalLights", lights},
         {"shadows", engine::RenderSettings::shadows},
         {"sensitivity", Controller::instance ? nlohmann::json(Controller::instance->sens) : nlohmann::json(nullptr)}};
  });
}

void PauseWindow::OnDestroy() {
  if (auto* s = sensitivitySlider.Get()) s->onValueChanged.Remove(this, &PauseWindow::OnSensitivityChanged);
  if (auto* b = closeButton.Get()) b->onClick.Remove(this, &PauseWindow::ClosePauseMenu);
  engine::StateDump::Unregister("pause");
}

void PauseWindow::OnEnable() {
  if (auto* b = openButton.Get()) b->onClick.Add(this, &PauseWindow::TogglePause);
  if (auto* b = openWarningButton.Get()) b->onClick.Add(this, &PauseWindow::OpenPauseWarning);
  if (auto* b = closeWarningButton.Get()) b->onClick.Add(this, &PauseWindow::ClosePauseWarning);
  if (auto* b = restartGameButton.Get()) b->onClick.Add(this, &PauseWindow::RestartGame);
  if (auto* b = quitButton.Get()) b->onClick.Add(this, &PauseWindow::QuitGame);
  if (auto* t = changeQualityToggle.Get()) t->onValueChanged.Add(this, &PauseWindow::ChangeQuality);
}

void PauseWindow::OnDisable() {
  if (auto* b = openButton.Get()) b->onClick.Remove(this, &PauseWindow::TogglePause);
  if (auto* b = openWarningButton.Get()) b->onClick.Remove(this, &PauseWindow::OpenPauseWarning);
  if (auto* b = closeWarningButton.Get()) b->onClick.Remove(this, &PauseWindow::ClosePauseWarning);
  if (auto* b = restartGameButton.Get()) b->onClick.Remove(this, &PauseWindow::RestartGame);
  if (auto* b = quitButton.Get()) b->onClick.Remove(this, &PauseWindow::QuitGame);
  if (auto* t = changeQualityToggle.Get()) t->onValueChanged.Remove(this, &PauseWindow::ChangeQuality);
}

void PauseWindow::Start() {
  if (auto* s = sensitivitySlider.Get()) {
    const float sens = Controller::instance ? Controller::instance->sens : 0.0f;
    // The range goes first: a value set before it would be clamped to the old range.
    s->maxValue = 2.0f * sens;
    s->minValue = 0.0f;
    s->SetValueWithoutNotify(sens);
    s->onValueChanged.Add(this, &PauseWindow::OnSensitivityChanged);
  }
  if (auto* b = closeButton.Get()) b->onClick.Add(this, &PauseWindow::ClosePauseMenu);
  _openButtonShown = openButton && openButton->gameObject()->activeSelf();
  if (auto* w = pauseWindow.Get()) w->SetActive(false);
  // Every run starts in high quality, whatever the toggle shows.
  ChangeQuality(false);
}

void PauseWindow::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) TogglePause();
  // The on-screen button (where it is shown at all) hides while it could not pause: over
  // the death screen or the lobby's class window a tap on it would do nothing.
  if (_openButtonShown) {
    const bool usable = _isPaused || !(GameStoppedElsewhere() || BlockedByWindow());
    engine::GameObject* button = openButton->gameObject();
    if (button->activeSelf() != usable) button->SetActive(usable);
  }
}

bool PauseWindow::BlockedByWindow() const { return blockingWindow && blockingWindow->activeInHierarchy(); }

bool PauseWindow::RunFinished() {
  return EndZonePanelProvider::instance && EndZonePanelProvider::instance->panelShown();
}

bool PauseWindow::GameStoppedElsewhere() {
  return (Player::instance && !Player::instance->life) || Time::timeScale == 0.0f || RunFinished();
}

void PauseWindow::TogglePause() {
  if (_isPaused) {
    ClosePauseMenu();
    return;
  }
  // Closing a menu opened over the death screen would set time running under it.
  if (GameStoppedElsewhere() || BlockedByWindow()) return;
  _isPaused = true;
  OpenPauseMenu();
}

void PauseWindow::OpenPauseMenu() {
  if (auto* w = pauseWarningWindow.Get()) w->SetActive(false);
  if (AudioManager::Instance) AudioManager::Instance->DisableTotal();
  if (auto* w = pauseWindow.Get()) w->SetActive(true);
  Time::timeScale = 0.0f;
  if (Controller::instance) Controller::instance->UnlockCursor();
}

void PauseWindow::ClosePauseMenu() {
  if (AudioManager::Instance) AudioManager::Instance->EnableTotal();
  if (auto* w = pauseWindow.Get()) w->SetActive(false);
  _isPaused = false;
  // A completed run stays stopped with its pointer free: only the end panel's buttons leave it.
  if (RunFinished()) return;
  Time::timeScale = 1.0f;
  if (Controller::instance) Controller::instance->LockCursor();
}

void PauseWindow::OpenPauseWarning() {
  if (auto* w = pauseWarningWindow.Get()) w->SetActive(true);
}

void PauseWindow::ClosePauseWarning() {
  if (auto* w = pauseWarningWindow.Get()) w->SetActive(false);
}

void PauseWindow::RestartGame() {
  ClosePauseMenu();
  if (GameManager::instance) GameManager::instance->Restart();
}

void PauseWindow::QuitGame() {
  // Time and sound come back first, like every way out of the menu.
  ClosePauseMenu();
  engine::Log::Info("PauseWindow: quit to the desktop");
  engine::Engine::current->RequestQuit();
}

void PauseWindow::OnSensitivityChanged(float value) {
  if (Controller::instance) Controller::instance->sens = value;
}

void PauseWindow::ChangeQuality(bool value) {
  // Low quality: no additional lights and no shadows.
  engine::RenderSettings::maxAdditionalLights = value ? 0 : kHighQualityLights;
  engine::RenderSettings::shadows = !value;
}

bool PauseWindow::warningShown() const {
  const engine::GameObject* w = pauseWarningWindow.Get();
  return w && w->activeInHierarchy();
}

}  // namespace game
