/*
 * Describes the shop's price list to the engine's field table: each row ties a key string to a
 * member, a unit label and a range. The rows share one set of limits and are marked required. A
 * price added to the struct needs its own row here, or the table knows nothing of it.
 */
#include "game/items/ShopConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<ShopConfig>& ShopConfig::Fields() {
  using engine::Need;
  using engine::Row;
  using C = ShopConfig;
  const engine::Limits price{0, 1000000};
  // Built on the first call and kept for the rest of the run, so callers may hold on to the
  // returned reference.
  static const engine::FieldTable<ShopConfig> table{
      "ShopConfig",
      {
          Row("revolverPrice", &C::revolverPrice, "money", price, Need::Required),
          Row("shotgunPrice", &C::shotgunPrice, "money", price, Need::Required),
          Row("rifflePrice", &C::rifflePrice, "money", price, Need::Required),
          Row("revolverBulletsPrice", &C::revolverBulletsPrice, "money", price, Need::Required),
          Row("shotgunBulletsPrice", &C::shotgunBulletsPrice, "money", price, Need::Required),
          Row("riffleBulletsPrice", &C::riffleBulletsPrice, "money", price, Need::Required),
          Row("molotovPrice", &C::molotovPrice, "money", price, Need::Required),
          Row("shovelPrice", &C::shovelPrice, "money", price, Need::Required),
          Row("healBandagePrice", &C::healBandagePrice, "money", price, Need::Required),
          Row("snakeOilPrice", &C::snakeOilPrice, "money", price, Need::Required),
          Row("coalPrice", &C::coalPrice, "money", price, Need::Required),
          Row("torchPrice", &C::torchPrice, "money", price, Need::Required),
          Row("lampPrice", &C::lampPrice, "money", price, Need::Required),
          Row("metalSheetPrice", &C::metalSheetPrice, "money", price, Need::Required),
          Row("barbedWirePrice", &C::barbedWirePrice, "money", price, Need::Required),
      }};
  return table;
}

}  // namespace game
