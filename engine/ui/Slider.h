#pragma once
// A horizontal slider from minValue (left) to maxValue (right). A press or drag sets the
// value from the pointer's x inside the slider's rectangle; SetValue clamps and raises
// `onValueChanged(value)` when the value changes.
#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace engine::ui {

class Slider : public Control {
 public:
  Slider() { sizeDelta = Vector2(400.0f, 40.0f); }
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Color backgroundColor{0.15f, 0.15f, 0.18f, 0.85f};
  Color fillColor{0.95f, 0.70f, 0.30f, 1.0f};
  Color handleColor{1.0f};
  Event<float> onValueChanged;

  float value() const { return _value; }
  // Clamps to [minValue, maxValue] (rounded with wholeNumbers); raises onValueChanged if
  // the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // (value - min) / (max - min), 0 when the range is empty.
  float normalizedValue() const;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  const char* Kind() const override { return "Slider"; }
  std::string DumpText() const override;

 private:
  float Clamped(float v) const;
  void SetFromScreen(const Vector2& p);
  float _value = 0.0f;
};

}  // namespace engine::ui
