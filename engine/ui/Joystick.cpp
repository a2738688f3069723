/*
 * Turns the pointer holding the stick into a direction: a press claims the stick and sets the
 * value, drags by that same pointer update it, and release or disabling clears both.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

namespace engine::ui {

void Joystick::SetFromScreen(const Vector2& p) {
  const Rect r = screenRect();
  // The 1e-3 floor keeps a zero handleRange from dividing by zero below. A 300 px square with
  // range 1 has radius 150, so 75 px right of centre reads (0.5, 0).
  const float radius = 0.5f * std::min(r.size.x, r.size.y) * std::max(handleRange, 1e-3f);
  if (radius <= 0.0f) return;
  Vector2 v = (p - r.center()) / radius;
  const float len = glm::length(v);
  if (len > 1.0f) v /= len;
  if (len < deadZone) v = Vector2(0.0f);
  _value = v;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  if (!interactable || _pointerId != kNoPointer) return;
  _pointerId = e.pointerId;
  SetFromScreen(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (e.pointerId == _pointerId) SetFromScreen(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId != _pointerId) return;
  _pointerId = kNoPointer;
  _value = Vector2(0.0f);
}

void Joystick::OnDisable() {
  _pointerId = kNoPointer;
  _value = Vector2(0.0f);
}

}  // namespace engine::ui
