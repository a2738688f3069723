#pragma once
// Smooth motion: what is drawn sits between the last two physics states.
//
// Physics steps at a fixed rate (fixedDeltaTime, 50 Hz) while frames come at 60, 75 or
// 144 Hz, so anything moved in the physics tick (the train, simulated bodies) would be drawn
// standing still on some frames and jumping on others. Tracked transforms keep their world
// poses after the last two fixed steps, and rendering and audio ask for the *drawn* pose:
// the two blended by alpha = accumulator / fixedDeltaTime. The drawn motion so runs one
// step behind the simulation, evenly. Game logic, physics and queries never see it:
// nothing here writes a transform.
//
// - A RigidBody with `interpolation` set tracks its own transform while it is enabled (the
//   flag is read at every use, so it may be switched at any time).
// - A tracked transform below another one (the player seated in, or walking about, the
//   train) is blended relative to it, so whatever rides the train is drawn exactly with it.
// - Any other transform (a camera, a mesh, a light, a label) is drawn with its nearest
//   tracked ancestor: drawn = drawn ancestor * simulated ancestor^-1 * simulated. The
//   camera's own look, applied per frame, therefore shows at once.
// - A position or rotation changed outside the physics tick (a teleport, the per-frame look,
//   an object placed by game code) is drawn as it is at once and starts a fresh history, so
//   nothing streaks; a scene load forgets every history.
//
// The engine calls the frame hooks from Engine::Step. Nothing allocates per frame: entries
// are added when bodies are enabled. Like the render lists, the state is global to the
// process (one engine runs at a time).
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Pose {
  Vector3 position{0.0f};
  Quaternion rotation{1, 0, 0, 0};
};

class Interpolation {
 public:
  // Off: everything is drawn where it is simulated (for side-by-side measurements).
  static inline bool enabled = true;

  // --- what is tracked (RigidBody's OnEnable / OnDisable) ---
  // `wanted` is read at every use; while it is false the transform is drawn with its
  // tracked ancestor like any other. One entry per transform; a second Track is ignored.
  static void Track(Transform& t, const bool* wanted);
  static void Untrack(Transform& t);
  static size_t trackedCount();

  // --- the frame (Engine::Step) ---
  // Before a fixed step's FixedUpdate: poses that changed since the last step were moved
  // outside the physics tick, and their history starts again from there.
  static void BeforeFixedStep();
  // After the step's physics: the pose now is the newest physics state.
  static void AfterFixedStep();
  // After the frame's fixed steps: the blend for what is drawn this frame, 0..1.
  static void SetAlpha(float alpha);
  static float alpha();
  // Before each drawing pass (render, audio): poses may have moved since the last pass.
  static void BeginPass();
  // Scene loads and new engines: every history starts again from the pose now.
  static void ForgetHistory();

  // --- the drawn poses (rendering and audio only) ---
  static Pose Drawn(const Transform& t);
  static Vector3 DrawnPosition(const Transform& t) { return Drawn(t).position; }
  static Quaternion DrawnRotation(const Transform& t) { return Drawn(t).rotation; }
  // The local-to-world matrix as drawn (scale included).
  static Matrix4 DrawnMatrix(const Transform& t);
  // How far (world units) any tracked transform is drawn from where it is simulated this
  // pass, at most: culling against the drawn view widens by it for cached bounds.
  static float maxOffset();
};

}  // namespace engine
