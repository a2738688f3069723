/*
 * Prices a shop's displays and reports the shops to the state dump. Awake copies the configured
 * prices onto the displays and registers DumpShops; OnEnable and OnDisable keep the shared list
 * that DumpShops reads through All, so a disabled shop is left out.
 */
#include "game/items/Shop.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/StateDump.h"
#include "game/items/TradeLedger.h"

namespace game {
namespace {
// A function-local static is built on first call, so the list exists whenever the first shop is
// enabled.
std::vector<Shop*>& Live() {
  static std::vector<Shop*> shops;
  return shops;
}

void DumpShops(nlohmann::json& j) {
  j = nlohmann::json::array();
  for (const Shop* shop : Shop::All()) {
    nlohmann::json displays = nlohmann::json::array();
    // The order fixes each display's index in the dump; index 6, for example, is the molotov.
    const engine::Ref<ShopItem>* all[] = {&shop->revolver, &shop->shotgun, &shop->riffle, &shop->revolverBullets,
                                          &shop->shotgunBullets, &shop->riffleBullets, &shop->molotov, &shop->shovel,
                                          &shop->healBandage, &shop->snakeOil, &shop->coal, &shop->torch, &shop->lamp,
                                          &shop->metalSheet, &shop->wire};
    for (const engine::Ref<ShopItem>* ref : all) {
      const ShopItem* d = ref->Get();
      if (!d) {
        // A null holds the place of a missing display, so the ones after it keep their index.
        displays.push_back(nullptr);
        continue;
      }
      const engine::Vector3 p = d->transform()->position();
      const engine::ui::WorldLabel* price = d->priceText.Get();
      displays.push_back({{"name", d->gameObject()->name},
                          {"item", d->itemTemplate ? ShopItem::SoldItemName(*d->itemTemplate) : ""},
                          {"buyPrice", d->buyPrice},
                          {"priceText", price ? price->text : ""},
                          {"position", {p.x, p.y, p.z}}});
    }
    const engine::Vector3 p = shop->transform()->position();
    j.push_back({{"position", {p.x, p.y, p.z}}, {"displays", std::move(displays)}});
  }
}
}  // namespace

const std::vector<Shop*>& Shop::All() { return Live(); }

// Replaces whatever buyPrice a display was authored with. The table points at the members rather
// than copying them, and an empty reference is skipped.
void Shop::Awake() {
  const std::pair<engine::Ref<ShopItem>*, int> prices[] = {
      {&revolver, config.revolverPrice},
      {&shotgun, config.shotgunPrice},
      {&riffle, config.rifflePrice},
      {&revolverBullets, config.revolverBulletsPrice},
      {&shotgunBullets, config.shotgunBulletsPrice},
      {&riffleBullets, config.riffleBulletsPrice},
      {&molotov, config.molotovPrice},
      {&shovel, config.shovelPrice},
      {&healBandage, config.healBandagePrice},
      {&snakeOil, config.snakeOilPrice},
      {&coal, config.coalPrice},
      {&torch, config.torchPrice},
      {&lamp, config.lampPrice},
      {&metalSheet, config.metalSheetPrice},
      {&wire, config.barbedWirePrice},
  };
  for (const auto& [display, price] : prices)
    if (ShopItem* d = display->Get()) d->buyPrice = price;
  // DumpShops belongs to no single shop: it walks the whole list at dump time, so it does not
  // matter which shop registered it.
  engine::StateDump::Register("shop", DumpShops);
  TradeLedger::RegisterDump();
}

void Shop::OnEnable() { Live().push_back(this); }
// The list holds raw pointers, so a shop has to leave it here before it goes away; otherwise a
// dump would follow a dangling one.
void Shop::OnDisable() { std::erase(Live(), this); }

}  // namespace game
