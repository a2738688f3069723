#pragma once
#include "engine/ui/TouchPanel.h"

namespace game {

// The invisible full-screen touch-look panel. In touch mode a finger that lands on the
// panel itself (not on a button lying over it) and drags turns the view: the panel keeps
// the drag distance and the controller takes it every frame. In desktop mode it does
// nothing. Hooks: Awake (single instance: a second panel removes itself), OnDestroy, and
// the pointer down, up and drag notifications of the interface.
class CameraControllerPanel : public engine::ui::TouchPanel {
 public:
  static CameraControllerPanel* instance() { return _instance; }

  // The drag distance since the last call, then cleared; (0, 0) in desktop mode or while
  // no finger is down.
  engine::Vector2 GetTouchDeltaPosition();
  bool isPressed() const { return _isPressed; }

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown(const engine::ui::PointerEventData& e) override;
  void OnPointerUp(const engine::ui::PointerEventData& e) override;
  void OnDrag(const engine::ui::PointerEventData& e) override;
  const char* Kind() const override { return "CameraControllerPanel"; }

 private:
  static inline CameraControllerPanel* _instance = nullptr;
  bool _isPressed = false;
  int _fingerId = 0;
  engine::Vector2 _lastPosition{0.0f};
  engine::Vector2 _deltaPosition{0.0f};
};

}  // namespace game
