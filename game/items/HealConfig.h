#pragma once

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// One heal item's amounts (authored; no defaults of their own).
struct HealItemData {
  float healValue = 0.0f;  // bandage: added at the end; snake oil: added over healTime
  float healTime = 1.0f;   // bandage: application time; snake oil: heal duration

  static const engine::FieldTable<HealItemData>& Fields();  // HealConfig.cpp
};

// The heal items' authored values (content/config/heal.json).
struct HealConfig {
  HealItemData healBandage{25.0f, 3.0f};
  HealItemData healSnakeOil{50.0f, 10.0f};

  static const engine::FieldTable<HealConfig>& Fields();
};

}  // namespace game
