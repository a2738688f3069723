#pragma once

namespace game {

// One heal item's amounts (authored; no defaults of their own).
struct HealItemData {
  float healValue = 0.0f;  // [hp] bandage: added at the end; snake oil: added over healTime [Limit: >= 0]
  float healTime = 1.0f;   // [s] bandage: application time; snake oil: heal duration [Limit: > 0]
};

// The heal items' authored values (content/config/heal.json).
struct HealConfig {
  HealItemData healBandage{25.0f, 3.0f};
  HealItemData healSnakeOil{50.0f, 10.0f};
};

}  // namespace game
