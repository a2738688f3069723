#pragma once

namespace game {

// Tuning of the bag. Defaults are the constructor's; the authored values come from
// content/config/bag.json.
struct BagConfig {
  int maxCount = 10;             // [items] [Limit: >= 1] capacity
  float maxDistanceDrop = 1.25f; // [m] [Limit: > 0] reach when taking an item out
};

}  // namespace game
