#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// What the run has sold and bought so far, for the state dump ("sales", "purchases"). It
// starts empty with every scene.
class TradeLedger {
 public:
  struct Sale {
    std::string item;  // the sold item's itemName
    int price = 0;
    bool enemyZone = false;
    engine::Vector3 position{0.0f};  // of the money spawned
  };
  struct Purchase {
    std::string item;  // the bought item's itemName
    int price = 0;
    float moneyLeft = 0.0f;
  };
  static void RecordSale(Sale sale);
  static void RecordPurchase(Purchase purchase);
  static const std::vector<Sale>& sales();
  static const std::vector<Purchase>& purchases();
  static void Clear();
  // Registers the "sales" and "purchases" keys of the state dump (again is harmless).
  static void RegisterDump();
};

}  // namespace game
