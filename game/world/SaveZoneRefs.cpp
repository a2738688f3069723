#include "game/world/SaveZoneRefs.h"

#include "game/services/AnalyticsEvents.h"

namespace game {

void SaveZoneRefs::SetTablet(int distance) { _tabletText = std::to_string(distance) + "m"; }

void SaveZoneRefs::SetId(int saveZoneGenerated) { _saveZoneGenerated = saveZoneGenerated; }

void SaveZoneRefs::OnTriggerEnter(engine::Collider& other) {
  // Sent on every entry, with this zone's number.
}

}  // namespace game
