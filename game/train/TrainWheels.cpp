/*
 * Rolls each wheel without slipping: the distance travelled this frame, divided by the radius, is
 * the angle added, so smaller wheels spin faster.
 */
#include "game/train/TrainWheels.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/train/Train.h"

namespace game {

void TrainWheels::Update() {
  const Train* train = GetComponent<Train>();
  if (!train) return;
  const float travelled = train->currentSpeed * engine::Time::deltaTime;
  for (Wheel& w : wheels) {
    w.angle = std::fmod(w.angle + travelled / w.radius, 2.0f * engine::Mathf::PI);
    if (engine::GameObject* o = w.object.Get())
      o->transform()->SetLocalRotation(glm::angleAxis(w.angle, engine::Vector3(1, 0, 0)));
  }
}

}  // namespace game
