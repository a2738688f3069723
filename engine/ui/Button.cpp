/*
 * Counts pointers held down, so the button stays pressed until the last one lifts; taps and
 * scripted presses share Click.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Click() {
  if (!visible() || !interactable) return false;
  onClick.Raise();
  return true;
}

void Button::OnPointerDown(const PointerEventData&) { ++_pressCount; }

void Button::OnPointerUp(const PointerEventData&) {
  if (_pressCount > 0) --_pressCount;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine::ui
