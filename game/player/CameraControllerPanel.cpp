#include "game/player/CameraControllerPanel.h"

#include "engine/core/Engine.h"
#include "game/player/Controller.h"

namespace game {
using engine::Vector2;

namespace {
bool DesktopMode() { return !Controller::instance || Controller::instance->config.isPC; }
}  // namespace

void CameraControllerPanel::Awake() {
  if (_instance && _instance != this && !_instance->gameObject()->isDestroying()) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
}

void CameraControllerPanel::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

Vector2 CameraControllerPanel::GetTouchDeltaPosition() {
  if (DesktopMode() || !_isPressed) return Vector2(0.0f);
  const Vector2 d = _deltaPosition;
  _deltaPosition = Vector2(0.0f);
  return d;
}

void CameraControllerPanel::OnPointerDown(const engine::ui::PointerEventData& e) {
  TouchPanel::OnPointerDown(e);
  if (DesktopMode()) return;
  if (e.currentRaycast != gameObject()) return;  // it landed on something lying over the panel
  _isPressed = true;
  _fingerId = e.pointerId;
  _lastPosition = e.position;
  _deltaPosition = Vector2(0.0f);
  Controller::instance->TouchDown();
}

void CameraControllerPanel::OnDrag(const engine::ui::PointerEventData& e) {
  TouchPanel::OnDrag(e);
  if (!_isPressed || e.pointerId != _fingerId) return;
  // Replaces any distance not yet taken: two drags in one frame leave only the second.
  _deltaPosition = e.position - _lastPosition;
  _lastPosition = e.position;
}

void CameraControllerPanel::OnPointerUp(const engine::ui::PointerEventData& e) {
  TouchPanel::OnPointerUp(e);
  if (DesktopMode()) return;
  // Any finger lifted over the panel ends the touch-look.
  _isPressed = false;
  _deltaPosition = Vector2(0.0f);
  Controller::instance->TouchUp();
}

}  // namespace game
