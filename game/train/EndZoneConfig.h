#pragma once

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// Distances, countdown and reward of the end zone; the train reads trainBreakDistanceStart,
// the end zone the rest. Authored in content/config/endzone.json.
struct EndZoneConfig {
  float timerZoneDistance = 40.0f;        // the countdown starts this far before the end zone
  float gameCompleteZoneDistance = -2.0f; // the run completes this far before it (negative: beyond)
  float timerTime = 60.0f;                // countdown length
  float trainBreakDistanceStart = 0.0f;   // no default: authored; control is lost this far before the end zone
  int rewardBonds = 100;                  // paid when the doors open

  static const engine::FieldTable<EndZoneConfig>& Fields();  // EndZoneConfig.cpp
};

}  // namespace game
