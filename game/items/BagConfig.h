#pragma once

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// Tuning of the bag. Defaults are the constructor's; the authored values come from
// content/config/bag.json.
struct BagConfig {
  int maxCount = 10;             // capacity
  float maxDistanceDrop = 1.25f; // reach when taking an item out

  static const engine::FieldTable<BagConfig>& Fields();  // units and limits: BagConfig.cpp
};

}  // namespace game
