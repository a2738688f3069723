#pragma once

namespace game {

// Distances, countdown and reward of the end zone; the train reads trainBreakDistanceStart,
// the end zone the rest. Authored in content/config/endzone.json.
struct EndZoneConfig {
  float timerZoneDistance = 40.0f;        // [units] the countdown starts this far before the end zone
  float gameCompleteZoneDistance = -2.0f; // [units] the run completes this far before it (negative: beyond)
  float timerTime = 60.0f;                // [s] [Limit: > 0] countdown length
  float trainBreakDistanceStart = 0.0f;   // [units] [Limit: >= 0] no default: authored; control is lost this far before the end zone
  int rewardBonds = 100;                  // [bonds] [Limit: >= 0] paid when the doors open
};

}  // namespace game
