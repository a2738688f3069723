#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/WorldLabel.h"

namespace game {

// The parts of a save zone that the world generator sets: its number and the distance on
// its tablet. Entering its trigger volume (a collider tagged "Player") is reported to
// analytics, on every entry. Hooks: OnTriggerEnter. Reads no configuration.
class SaveZoneRefs : public engine::Behaviour {
 public:
  // The label on the tablet (authored with the template).
  engine::Ref<engine::ui::WorldLabel> _tabletText;

  // The tablet reads "{distance}m".
  void SetTablet(int distance);
  void SetId(int saveZoneGenerated);

  std::string tabletText() const;
  int id() const { return _saveZoneGenerated; }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  int _saveZoneGenerated = 0;
};

}  // namespace game
