/*
 * Binds each tuning field of the grabber to its name, with a unit and limits on the numeric ones.
 */
#include "game/player/GrabberConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<GrabberConfig>& GrabberConfig::Fields() {
  using engine::Need;
  using engine::Row;
  using C = GrabberConfig;
  // Built on the first call and shared by later ones; the two distances are marked required.
  static const engine::FieldTable<GrabberConfig> table{
      "GrabberConfig",
      {
          Row("maxDistanceToGrab", &C::maxDistanceToGrab, "m", {0.01, 100}, Need::Required),
          Row("maxDragDistance", &C::maxDragDistance, "m", {0.01, 100}, Need::Required),
          Row("force", &C::force, "N/m", {0, 1000000}),
          Row("damping", &C::damping, "N s/m", {0, 100000}),
          Row("defaultOutlineColor", &C::defaultOutlineColor),
          Row("freezeOutlineColor", &C::freezeOutlineColor),
      }};
  return table;
}

}  // namespace game
