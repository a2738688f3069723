/*
 * Keeps sales and purchases in two process-wide lists and offers them to the state dump. Records
 * stay in the order they were made. Scene loads empty both lists only once RegisterDump has hooked
 * Clear to them.
 */
#include "game/items/TradeLedger.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"

namespace game {
namespace {
struct Books {
  std::vector<TradeLedger::Sale> sales;
  std::vector<TradeLedger::Purchase> purchases;
};
// Created on first use, so it does not depend on the order in which static objects are
// initialised.
Books& TheBooks() {
  static Books books;
  return books;
}
}  // namespace

void TradeLedger::RecordSale(Sale sale) { TheBooks().sales.push_back(std::move(sale)); }
void TradeLedger::RecordPurchase(Purchase purchase) { TheBooks().purchases.push_back(std::move(purchase)); }
const std::vector<TradeLedger::Sale>& TradeLedger::sales() { return TheBooks().sales; }
const std::vector<TradeLedger::Purchase>& TradeLedger::purchases() { return TheBooks().purchases; }

void TradeLedger::Clear() {
  TheBooks().sales.clear();
  TheBooks().purchases.clear();
}

void TradeLedger::RegisterDump() {
  // Guards only the scene listener; the two dump keys are registered again on each call.
  static bool once = false;
  if (!once) {
    once = true;
    engine::SceneManager::sceneLoaded.Add(&TheBooks(), [](const std::string&) { Clear(); });
  }
  engine::StateDump::Register("sales", [](nlohmann::json& j) {
    // Set to an array first, so a run without sales is dumped as [] and not as null.
    j = nlohmann::json::array();
    for (const Sale& s : sales())
      j.push_back({{"item", s.item}, {"price", s.price}, {"enemyZone", s.enemyZone},
                   {"moneyAt", {s.position.x, s.position.y, s.position.z}}});
  });
  engine::StateDump::Register("purchases", [](nlohmann::json& j) {
    j = nlohmann::json::array();
    for (const Purchase& p : purchases()) j.push_back({{"item", p.item}, {"price", p.price}, {"moneyLeft", p.moneyLeft}});
  });
}

}  // namespace game
