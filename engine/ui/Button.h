#pragma once
// A push button: a background (colour, or an image sprite tinted by it) that raises
// `onClick` when a pointer goes down and comes up over it, or when Click() is called (the
// script command `click NAME`). Its text, if any, is a Label child. While not interactable
// it draws dimmed, raises nothing, and still blocks pointers.
#include "engine/core/Event.h"
#include "engine/ui/Control.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Button : public Control {
 public:
  Button() { sizeDelta = Vector2(240.0f, 90.0f); }
  SpriteRef image;
  Color color{0.22f, 0.24f, 0.28f, 0.85f};
  float cornerRadius = 12.0f;  // [canvas units] of the untextured background
  Event<> onClick;

  // Presses the button as a tap would: raises onClick if it is visible and interactable.
  // Returns whether it did.
  bool Click();
  // A pointer is down on it right now.
  bool pressed() const { return _pressCount > 0; }

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override { _pressCount = 0; }
  const char* Kind() const override { return "Button"; }

 private:
  int _pressCount = 0;
};

}  // namespace engine::ui
