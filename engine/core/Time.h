#pragma once
// The game clock, written by the engine once per frame (and per fixed step).
//
// `timeScale` is the pause switch: at 0 `deltaTime` is 0, no fixed step runs and scaled
// waits stand still, while `unscaledDeltaTime` and the interface keep going.
// Inside FixedUpdate, `deltaTime` equals `fixedDeltaTime`.
#include <cstdint>

namespace engine {

struct Time {
  static inline float deltaTime = 0.0f;           // [s] scaled, capped at maximumDeltaTime
  static inline float unscaledDeltaTime = 0.0f;   // [s] real frame time
  static inline float fixedDeltaTime = 0.02f;     // [s] physics step length
  static inline float timeScale = 1.0f;           // [>= 0] 0 pauses the game
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // [s] cap per frame, so a stall does not spiral
  static inline int targetFrameRate = -1;          // [fps] -1: as fast as vsync allows
  static inline int64_t frameCount = 0;            // frames begun; the first frame is 1
  static inline double timeAsDouble = 0.0;         // [s] scaled game time since start
  static inline double unscaledTimeAsDouble = 0.0; // [s] real time since start
  static inline double fixedTimeAsDouble = 0.0;    // [s] time of the last fixed step
  static inline bool inFixedTimeStep = false;

  static float time() { return static_cast<float>(timeAsDouble); }
  static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble); }
  static float fixedTime() { return static_cast<float>(fixedTimeAsDouble); }

  static void Reset();
};

}  // namespace engine
