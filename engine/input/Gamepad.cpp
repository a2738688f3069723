/*
 * Translates gamepad buttons, triggers and sticks into the key codes and stick vectors that Input
 * takes. One shared PadState remembers the last axis values, because axes arrive one at a time
 * while a stick is shaped from both, and the held flags that let two controls share a key.
 */
#include "engine/input/Gamepad.h"

#include <array>
#include <cmath>

namespace engine {
namespace {
struct PadState {
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
  bool leftTrigger = false, rightTrigger = false, rightShoulder = false;
};
PadState& Pad() {
  static PadState s;
  return s;
}
// Works on the length, so direction is kept. With a dead zone of 0.2, a tilt of 0.6 gives (0.6 -
// 0.2) / 0.8 = 0.5; a corner such as (1, 1) is cut to length 1.
Vector2 Shaped(float x, float y) {
  const Vector2 v(x, y);
  const float l = glm::length(v);
  if (l <= Gamepad::deadZone) return Vector2(0.0f);
  // Rescale so the value grows from 0 at the dead zone's edge to 1 at full tilt.
  const float m = std::min((l - Gamepad::deadZone) / (1.0f - Gamepad::deadZone), 1.0f);
  return v / l * m;
}
}  // namespace

KeyCode Gamepad::KeyFor(GamepadButton b) {
  switch (b) {
    case GamepadButton::South: return KeyCode::Space;
    case GamepadButton::East: return KeyCode::Q;
    case GamepadButton::West: return KeyCode::E;
    case GamepadButton::North: return KeyCode::R;
    case GamepadButton::Back: return KeyCode::G;
    case GamepadButton::Start: return KeyCode::Escape;
    case GamepadButton::LeftStick: return KeyCode::LeftShift;
    case GamepadButton::LeftShoulder: return KeyCode::Z;
    case GamepadButton::RightShoulder: return KeyCode::Mouse0;
    case GamepadButton::DPadUp: return KeyCode::W;
    case GamepadButton::DPadDown: return KeyCode::S;
    case GamepadButton::DPadLeft: return KeyCode::LeftArrow;
    case GamepadButton::DPadRight: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

void Gamepad::FeedButton(GamepadButton b, bool down) {
  PadState& s = Pad();
  if (b == GamepadButton::RightShoulder) {
    // Shares Mouse0 with the right trigger: held while either is.
    s.rightShoulder = down;
    Input::FeedKey(KeyCode::Mouse0, s.rightShoulder || s.rightTrigger);
    return;
  }
  const KeyCode k = KeyFor(b);
  if (k != KeyCode::None) Input::FeedKey(k, down);
}

void Gamepad::FeedAxis(GamepadAxis a, float value) {
  PadState& s = Pad();
  // The fixed indices below need GamepadAxis to begin LeftX, LeftY, RightX, RightY.
  s.axes[static_cast<size_t>(a)] = value;
  switch (a) {
    case GamepadAxis::LeftX:
    case GamepadAxis::LeftY: {
      // "Horizontal" and "Vertical" read -1, 0 or 1 from keys; the stick gives the same
      // extremes and the shades between.
      Input::FeedLeftStick(Shaped(s.axes[0], s.axes[1]));
      break;
    }
    case GamepadAxis::RightX:
    case GamepadAxis::RightY:
      Input::FeedRightStick(Shaped(s.axes[2], s.axes[3]));
      break;
    case GamepadAxis::LeftTrigger: {
      // Only a crossing of 0.5 feeds the key: readings 0.3, 0.6, 0.9, 0.4 give one press at 0.6
      // and one release at 0.4.
      const bool d = value > 0.5f;
      if (d != s.leftTrigger) Input::FeedKey(KeyCode::Mouse1, d);
      s.leftTrigger = d;
      break;
    }
    case GamepadAxis::RightTrigger: {
      s.rightTrigger = value > 0.5f;
      Input::FeedKey(KeyCode::Mouse0, s.rightShoulder || s.rightTrigger);
      break;
    }
    default: break;
  }
}

// With shoulder and right trigger both held, the button loop still leaves Mouse0 down; the
// trigger's zero in the axis loop lifts it.
void Gamepad::Release() {
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) FeedButton(static_cast<GamepadButton>(b), false);
  for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) FeedAxis(static_cast<GamepadAxis>(a), 0.0f);
}

// Forgets the remembered state without feeding Input, so unlike Release it lifts no held key.
void Gamepad::Reset() { Pad() = PadState{}; }

}  // namespace engine
