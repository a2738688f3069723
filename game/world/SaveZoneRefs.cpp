/*
 * Passes the zone's number and tablet distance from the generator to the label and to analytics;
 * without a label, the text calls do nothing or return an empty string.
 */
#include "game/world/SaveZoneRefs.h"

#include "engine/physics/Collider.h"
#include "game/services/AnalyticsEvents.h"

namespace game {

void SaveZoneRefs::SetTablet(int distance) {
  if (auto* label = _tabletText.Get()) label->text = std::to_string(distance) + "m";
}

void SaveZoneRefs::SetId(int saveZoneGenerated) { _saveZoneGenerated = saveZoneGenerated; }

std::string SaveZoneRefs::tabletText() const {
  auto* label = _tabletText.Get();
  return label ? label->text : std::string();
}

void SaveZoneRefs::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) AnalyticsEvents::SendEnterSaveZoneEvent(_saveZoneGenerated);
}

}  // namespace game
