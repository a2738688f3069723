/*
 * Keeps the camera at a fixed world-axis offset from its target, and still when there is none.
 */
#include "content/scenes/ChaseCamera.h"

namespace content {

void ChaseCamera::LateUpdate() {
  engine::GameObject* t = target.Get();
  if (!t) return;
  const engine::Vector3 p = t->transform()->position();
  // Moved before LookAt, which aims from the current position.
  transform()->SetPosition(p + offset);
  transform()->LookAt(p + lookAt);
}

}  // namespace content
