#pragma once
// A label that floats over a point of the 3D world (prices, tablets, health bars): put it on
// any scene object; each frame its anchor (the object's position + worldOffset) is
// projected to the screen and the text drawn there, centred, under the canvases. It is not
// a Control: it does not block pointers.
//
// The projection comes from whoever owns the camera (the renderer): either a callback
// (SetProjector) or a view-projection matrix (SetViewProjection). Without one, or when the
// anchor is behind the camera or beyond maxDistance, nothing is drawn. Nor is it when the
// anchor is hidden behind something solid (the occlusion test, SetOcclusion: the renderer
// casts a ray from the camera against `occluders`), so a cab's dashboard does not show
// through its walls. Towards maxDistance the label fades out (the last fadeFraction of it).
// Hooks: OnEnable / OnDisable (registers the label for drawing).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine::ui {

class WorldLabel : public Component {
 public:
  std::string text;
  Color color{1.0f};
  float fontSize = 28.0f;           // [canvas units] at any distance
  Vector3 worldOffset{0.0f};        // [world units] added to the object's position
  float maxDistance = 0.0f;         // [world units] 0: no limit
  float fadeFraction = 0.3f;        // [0..1] the part of maxDistance, at its far end, over which it fades
  // A bar under the text (health): fill 0..1, or negative for none.
  float barFill = -1.0f;
  Color barColor{0.85f, 0.15f, 0.1f, 0.9f};

  Vector3 anchor() const;

  // Maps a world point to (screen x, screen y in pixels with origin bottom-left, distance
  // from the camera); nullopt when it cannot be seen (behind the camera).
  using Projector = std::function<std::optional<Vector3>(const Vector3& world)>;
  static void SetProjector(Projector projector);
  // A projector from a view-projection matrix (the current Screen size maps NDC to pixels;
  // the distance reported is the clip w).
  static void SetViewProjection(const Matrix4& viewProjection);
  static void ClearProjector();
  // True when something solid lies between the eye and the world point.
  using Occlusion = std::function<bool(const Vector3& world)>;
  static void SetOcclusion(Occlusion occlusion);
  // The physics layers whose colliders hide labels (triggers never do); the game sets it.
  static inline LayerMask occluders = LayerMask::DefaultRaycastLayers();

  // The anchor as drawn this frame (engine/core/Interpolation.h) projected with the current
  // projector, honouring maxDistance and occlusion.
  std::optional<Vector3> ScreenPoint() const;
  // 1 up to the fade, falling to 0 at maxDistance; `distance` as ScreenPoint reports it.
  float Opacity(float distance) const;

  static const std::vector<WorldLabel*>& All();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
