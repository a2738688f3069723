#pragma once
// A check box: a tap (or Click()) flips `isOn`; SetIsOn raises `onValueChanged(isOn)`
// when the state changes. Its caption, if any, is a Label child.
#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace engine::ui {

class Toggle : public Control {
 public:
  Toggle() { sizeDelta = Vector2(60.0f, 60.0f); }
  Color boxColor{0.15f, 0.15f, 0.18f, 0.9f};
  Color checkColor{0.95f, 0.70f, 0.30f, 1.0f};
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }
  // Flips the toggle as a tap would, if visible and interactable. Returns whether it did.
  bool Click();

  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const PointerEventData& e) override;
  const char* Kind() const override { return "Toggle"; }
  std::string DumpText() const override { return _isOn ? "on" : "off"; }

 private:
  bool _isOn = false;
};

}  // namespace engine::ui
