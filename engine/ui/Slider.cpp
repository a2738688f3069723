/*
 * Presses and drags become a value through SetFromScreen and then SetValue, which stores the
 * clamped result and raises the event only on a real change.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <cstdio>

namespace engine::ui {

float Slider::Clamped(float v) const {
  // Sorting the bounds allows minValue above maxValue, for a slider that falls from left to right.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  const float c = Clamped(v);
  // Compared after clamping, so dragging on past an end raises nothing more.
  if (c == _value) return;
  _value = c;
  onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float v) { _value = Clamped(v); }

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  return std::abs(range) < 1e-12f ? 0.0f : (_value - minValue) / range;
}

void Slider::SetFromScreen(const Vector2& p) {
  if (!interactable) return;
  const Rect r = screenRect();
  if (r.size.x <= 0.0f) return;
  const float t = Mathf::Clamp01((p.x - r.min.x) / r.size.x);
  // With a range of 0 to 10 and a 400 px wide rectangle, a pointer 100 px from the left gives t =
  // 0.25 and the value 2.5, or 3 with wholeNumbers.
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromScreen(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromScreen(e.position); }

std::string Slider::DumpText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(_value));
  return buf;
}

}  // namespace engine::ui
