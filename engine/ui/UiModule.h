#pragma once
// Routes pointers to the interface each frame (BeginFrame, after the platform and scripted
// input have filled Input): every touch by its finger id, and the mouse's left button as
// pointer -1 (on desktop, and in touch mode where the mouse stands in for a finger; not
// while the cursor is locked). Each pointer is followed on its own: its down goes to the
// topmost control under it (see Control.h), its drags and up to that same control, so two
// fingers on two controls never mix. Pointers are compared with what they were last
// frame, so a touch that lands and lifts between two frames still presses and releases.
// While any finger is down the mouse starts no press: touch screens report each finger as
// a mouse press as well, and a tap must not land twice.
//
// Also: the `click NAME` script command, and the "ui" key of the state dump (visible
// controls with their kind, name, text and an image's sprite name).
#include <map>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "engine/ui/Control.h"

namespace engine::ui {

class UiModule : public EngineModule {
 public:
  UiModule();
  ~UiModule() override;
  const char* Name() const override { return "ui"; }
  FramePlace Place() const override { return FramePlace::Interface; }
  void BeginFrame() override;
  void SceneUnloading() override;
  void Dump(nlohmann::json& root) override;

  // Route the mouse as pointer -1 (default true).
  bool routeMouse = true;

  // The control a pointer went down on and still holds, or nullptr.
  Control* PressedBy(int pointerId) const;
  // A pointer is down on a control other than a touch panel (the game's world input should
  // ignore it; a touch panel is how the world is touched).
  bool IsPointerOverInterface(int pointerId) const;

  static inline UiModule* instance = nullptr;

 private:
  struct Pointer {
    Ref<Control> target;     // who got the down
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    bool seen = false;       // still present this frame
  };
  void Down(int id, const Vector2& p);
  void Move(int id, Pointer& ptr, const Vector2& p);
  void Up(int id, Pointer& ptr);

  std::map<int, Pointer> _pointers;
};

}  // namespace engine::ui
