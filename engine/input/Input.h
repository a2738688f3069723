#pragma once
// The input state of the current frame: keys, the four named axes, the pointer and touches.
//
// Platforms (SDL events, game controllers) and the scripted input of headless runs write
// into the same state through the Feed* calls; the game only reads. A key's down and up
// edges last exactly one frame. Screen positions are in pixels with the origin at the
// bottom-left corner and y up.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, LeftShift, RightShift, LeftControl, Escape, Return, Tab, Backspace,
  UpArrow, DownArrow, LeftArrow, RightArrow, F11,
  Mouse0, Mouse1, Mouse2,
  Count
};

// "W", "Space", "LeftShift", "Escape", "1".."9", ... ; KeyCode::None if unknown.
KeyCode KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class CursorLockMode { None, Locked, Confined };

struct Cursor {
  static inline CursorLockMode lockState = CursorLockMode::None;
  static inline bool visible = true;
};

// Hears every change the Feed* calls make (the input recorder), in the order they come.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnKey(KeyCode key, bool down) = 0;  // only when the key's state changes
  virtual void OnMouseMotion(float dxPixels, float dyPixels) = 0;
  virtual void OnMousePosition(const Vector2& position) = 0;
  virtual void OnTouch(int fingerId, TouchPhase phase, const Vector2& position) = 0;
  virtual void OnStick(bool left, const Vector2& value) = 0;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // "Horizontal", "Vertical": -1, 0 or 1 from the keys (A/D, W/S and arrows), or the
  // controller's left stick. "Mouse X", "Mouse Y": this frame's pointer motion in pixels
  // (y up positive) — a distance, already per frame, never to be scaled by the frame time.
  // "Look X", "Look Y": the controller's right stick, -1..1 — a rate, to be scaled by it.
  // Unknown names read 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

  static Vector2 mousePosition();
  static int touchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();

  // --- written by platforms and scripts ---
  static void Reset();
  // Start of a frame: clears the edges, this frame's motion and finished touches.
  static void NewFrame();
  static void FeedKey(KeyCode key, bool down);
  static void FeedMouseMotion(float dxPixels, float dyPixels);  // y up positive
  static void FeedMousePosition(const Vector2& position);
  static void FeedTouch(int fingerId, TouchPhase phase, const Vector2& position);
  // A controller's sticks, each component -1..1 (0 when released).
  static void FeedLeftStick(const Vector2& v);
  static void FeedRightStick(const Vector2& v);
  // One listener at a time (nullptr: none).
  static void SetListener(InputListener* listener);
};

}  // namespace engine
