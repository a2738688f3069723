#pragma once
// A fixed on-screen stick. A pointer going down on it takes it (other pointers are ignored
// until that one lifts); the handle's offset from the centre, divided by the radius
// (half the smaller side times handleRange), gives Horizontal() and Vertical(), each
// -1..1 with the length capped at 1 and zeroed inside deadZone. Lifting the pointer
// returns the stick to (0, 0).
#include "engine/ui/Control.h"

namespace engine::ui {

class Joystick : public Control {
 public:
  Joystick() { sizeDelta = Vector2(300.0f, 300.0f); }
  float handleRange = 1.0f;  // [Limit: > 0] fraction of the radius the handle may travel
  float deadZone = 0.0f;     // [Limit: 0..1] length below which the stick reads 0
  Color backgroundColor{1.0f, 1.0f, 1.0f, 0.25f};
  Color handleColor{1.0f, 1.0f, 1.0f, 0.7f};

  float Horizontal() const { return _value.x; }
  float Vertical() const { return _value.y; }
  Vector2 Direction() const { return _value; }
  // The pointer holding the stick, or kNoPointer.
  static constexpr int kNoPointer = -1000;
  int pointerId() const { return _pointerId; }

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;
  const char* Kind() const override { return "Joystick"; }

 private:
  void SetFromScreen(const Vector2& p);
  Vector2 _value{0.0f};
  int _pointerId = kNoPointer;
};

}  // namespace engine::ui
