#pragma once
// A few flocks of birds wheeling over the country along the line: each circles above its
// own spot, flapping, until the player has left it behind, then takes a new spot far
// ahead, beyond the camera's far fade, so a flock is never seen to appear. Hooks: Start
// (builds the birds), Update (flies them). Reads the player's position.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace content {

class Birds : public engine::Behaviour {
 public:
  int flocks = 3;
  int birdsPerFlock = 6;
  // A flock left this far behind moves to a new spot `ahead` to `ahead` + 50 in front.
  float behind = 160.0f, ahead = 340.0f;

  struct Flock {
    engine::Vector3 centre{0.0f};
    float radius = 18.0f, turn = 0.4f, phase = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> birds;
  };
  const std::vector<Flock>& flockList() const { return _flocks; }

  void Start() override;
  void Update() override;

 private:
  void Place(Flock& f, float playerZ, bool first);
  std::vector<Flock> _flocks;
  uint32_t _placed = 0;
  float _time = 0.0f;
};

}  // namespace content
