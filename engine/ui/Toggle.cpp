/*
 * Taps and Click() both flip the state through SetIsOn, so a successful flip also raises
 * onValueChanged.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  _isOn = on;
  onValueChanged.Raise(_isOn);
}

bool Toggle::Click() {
  if (!visible() || !interactable) return false;
  SetIsOn(!_isOn);
  return true;
}

void Toggle::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine::ui
