/*
 * Binds each member of ControllerConfig to the name it goes by in a field table, and gives the
 * numeric ones a range and, where one applies, a unit. The key bindings and the desktop switch
 * carry a name alone. The table holds pointers to members, not values, so one table serves every
 * ControllerConfig, whatever its values.
 */
#include "game/player/ControllerConfig.h"

#include "engine/core/FieldTable.h"
#include "engine/input/KeyField.h"

namespace game {

const engine::FieldTable<ControllerConfig>& ControllerConfig::Fields() {
  using engine::Row;
  using C = ControllerConfig;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The field of view rows stop at 179 degrees because view calculations take the tangent
  // of half the angle, which grows without bound as the full angle nears 180.
  static const engine::FieldTable<ControllerConfig> table{
      "ControllerConfig",
      {
          Row("sprintKey", &C::sprintKey),
          Row("itemInteract", &C::itemInteract),
          Row("dropPickItemInventoryKey", &C::dropPickItemInventoryKey),
          Row("stashBagKey", &C::stashBagKey),
          Row("freezeItemOnTrainKey", &C::freezeItemOnTrainKey),
          Row("reloadGun", &C::reloadGun),
          Row("defaultFOV", &C::defaultFOV, "degrees", {1, 179}),
          Row("sprintFOV", &C::sprintFOV, "degrees", {1, 179}),
          Row("seatedFOV", &C::seatedFOV, "degrees", {1, 179}),
          Row("staminaConsuption", &C::staminaConsuption, "units/s", {0, 100}),
          Row("staminaRecovery", &C::staminaRecovery, "units/s", {0, 100}),
          Row("minStaminaDelay", &C::minStaminaDelay, "s", {0, 60}),
          Row("maxStaminaDelay", &C::maxStaminaDelay, "s", {0, 60}),
          Row("defaultSens", &C::defaultSens, "degrees per pixel", {0, 10}),
          Row("stickLookSpeed", &C::stickLookSpeed, "degrees/s at full tilt", {0, 3600}),
          Row("airSpeedLimit", &C::airSpeedLimit, "m/s", {0, 100}),
          Row("speed", &C::speed, "", {0, 1000}),
          Row("jumpForce", &C::jumpForce, "N s", {0, 100}),
          Row("groundDrag", &C::groundDrag, "", {0, 1000}),
          Row("sprintSpeedMultiplier", &C::sprintSpeedMultiplier, "", {0, 10}),
          Row("groundCheckRadius", &C::groundCheckRadius, "m", {0, 10}),
          Row("airSpeedMultiplier", &C::airSpeedMultiplier, "", {0, 10}),
          Row("groundedCooldown", &C::groundedCooldown, "s", {0, 10}),
          Row("isPC", &C::isPC),
      }};
  return table;
}

}  // namespace game
