#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

namespace game {

// The tutorial's guide line: a two-point line from the player's feet (raised 0.1 m) to the
// current task's place, its texture scrolling along it toward the target.
// Hooks: Start and Update (the near end follows the player; the texture scrolls).
class TutorialLine : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> _lineRenderer;

  // Moves the far end to `position` raised by 0.1 m (rewritten only when it moved).
  void SetPosition(const engine::Vector3& position);

  void Start() override;
  void Update() override;

  static constexpr float kScrollSpeed = 2.5f;  // [texture units / s]

 private:
  void FollowPlayer();
};

}  // namespace game
