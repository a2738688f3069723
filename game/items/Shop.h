#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/items/ShopConfig.h"
#include "game/items/ShopItem.h"

namespace game {

// A shop: fifteen displays whose prices come from one ShopConfig, copied into them when
// the shop is created (before the displays' first tick, so their labels show them).
// Hooks: Awake (prices; the "shop" key of the state dump), OnDestroy.
class Shop : public engine::Behaviour {
 public:
  ShopConfig config;
  engine::Ref<ShopItem> revolver, shotgun, riffle, revolverBullets, shotgunBullets, riffleBullets, molotov, shovel,
      healBandage, snakeOil, coal, torch, lamp, metalSheet, wire;

  void Awake() override;

  // Every live shop, in creation order.
  static const std::vector<Shop*>& All();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
