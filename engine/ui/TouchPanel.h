#pragma once
// An invisible area that reports pointer down, up and drag (with pointer ids) to whoever
// listens: the events carry the pointer's current raycast, so a listener can tell a press
// on the panel itself from one that reached it from a child. A pointer that lands on a
// control lying over the panel (a button) goes to that control and never reaches the panel.
// Game behaviours either listen to the three events or derive from TouchPanel and override
// the hooks (call the base to keep raising the events).
#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace engine::ui {

class TouchPanel : public Control {
 public:
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerUp;
  Event<const PointerEventData&> onDrag;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override { onPointerDown.Raise(e); }
  void OnPointerUp(const PointerEventData& e) override { onPointerUp.Raise(e); }
  void OnDrag(const PointerEventData& e) override { onDrag.Raise(e); }
  const char* Kind() const override { return "TouchPanel"; }
};

}  // namespace engine::ui
