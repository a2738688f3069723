#pragma once
// Game controllers mapped onto the desktop controls, so the game reads one input state:
// left stick -> "Horizontal"/"Vertical", right stick -> look ("Look X"/"Look Y"), buttons
// and triggers -> the keys they stand for. The platform translates SDL's controller events
// into these calls; tests call them directly.
//
//   South (A) Space (jump)        East (B)  Q (take or drop)    West (X) E (interact)
//   North (Y) R (reload)          Back      G (bag)             Start    Escape (pause)
//   LeftShoulder Z (pin)          RightShoulder / RightTrigger  Mouse0 (attack)
//   LeftTrigger Mouse1            LeftStick click LeftShift (run)
//   DPad up/down W/S (throttle, brake)   DPad left/right LeftArrow/RightArrow
#include "engine/input/Input.h"

namespace engine {

enum class GamepadButton {
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad {
 public:
  // [0..1] stick values inside this radius read 0.
  static inline float deadZone = 0.15f;

  static KeyCode KeyFor(GamepadButton b);
  static void FeedButton(GamepadButton b, bool down);
  // value -1..1, y up positive (the platform flips SDL's y-down sticks); triggers 0..1.
  static void FeedAxis(GamepadAxis a, float value);
  // All sticks centred and buttons released (a controller was unplugged).
  static void Release();
  // Forgets the sticks and triggers without touching Input (Input::Reset calls it).
  static void Reset();
};

}  // namespace engine
