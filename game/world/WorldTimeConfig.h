#pragma once

namespace game {

// Lengths of the day and night cycle. Only the two lengths the train's clock needs are here
// yet; the day and night cycle fills in its blend, colours and light settings.
struct WorldTimeConfig {
  float dayDuration = 10.0f;    // [s] [Limit: > 0] from the end of a switch to day until the next switch
  float nightDuration = 10.0f;  // [s] [Limit: > 0] the same for nights
};

}  // namespace game
