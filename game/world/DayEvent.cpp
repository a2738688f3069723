/*
 * Ties the DayEvent members to their names in a field table, some with a unit text and a pair of
 * bounds.
 */
#include "game/world/DayEvent.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<DayEvent>& DayEvent::Fields() {
  using engine::Row;
  using C = DayEvent;
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls share one table.
  static const engine::FieldTable<DayEvent> table{
      "DayEvent",
      {
          Row("fogColor", &C::fogColor),
          Row("nightColor", &C::nightColor),
          Row("moonColor", &C::moonColor),
          Row("fogPower", &C::fogPower, "", {0, 1000}),
          Row("fogDensity", &C::fogDensity, "per unit", {0, 10}),
          Row("fogSceneColor", &C::fogSceneColor),
          Row("sceneColor", &C::sceneColor),
          Row("sceneIntensity", &C::sceneIntensity, "", {0, 100}),
          Row("directionalLightColor", &C::directionalLightColor),
          Row("directionalLightIntensity", &C::directionalLightIntensity, "", {0, 100}),
      }};
  return table;
}

}  // namespace game
