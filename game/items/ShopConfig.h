#pragma once

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// The shop's price list, whole units of money (content/config/shop.json). Every price is
// authored: none has a default, and a missing one stops the game at start-up.
struct ShopConfig {
  int revolverPrice = 0;
  int shotgunPrice = 0;
  int rifflePrice = 0;
  int revolverBulletsPrice = 0;
  int shotgunBulletsPrice = 0;
  int riffleBulletsPrice = 0;
  int molotovPrice = 0;
  int shovelPrice = 0;
  int healBandagePrice = 0;
  int snakeOilPrice = 0;
  int coalPrice = 0;
  int torchPrice = 0;
  int lampPrice = 0;
  int metalSheetPrice = 0;
  int barbedWirePrice = 0;

  static const engine::FieldTable<ShopConfig>& Fields();  // limits: ShopConfig.cpp
};

}  // namespace game
