#pragma once
#include <string>

#include "engine/core/Engine.h"

namespace game {

// The parts of a save zone that the world generator sets: its number and the distance on
// its tablet. Entering its trigger volume (a collider tagged "Player") is reported to
// analytics. Hooks: OnTriggerEnter. Reads no configuration.
class SaveZoneRefs : public engine::Behaviour {
 public:
  // The tablet reads "{distance}m".
  void SetTablet(int distance);
  void SetId(int saveZoneGenerated);

  const std::string& tabletText() const { return _tabletText; }
  int id() const { return _saveZoneGenerated; }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::string _tabletText;
  int _saveZoneGenerated = 0;
};

}  // namespace game
