/*
 * Turns controller.json and entity.json into the structs that set up the player. The Load
 * functions open a file in ConfigDir() and hand it to the matching Read function, which works on
 * whatever reader it is given. The touch flag is shared by the whole program and is looked at only
 * while the controller file loads, so ForceTouchMode has to be called before LoadControllerConfig.
 */
#include "content/config/PlayerConfigs.h"

#include <string>

#include "content/config/Configs.h"

namespace content {
using engine::ConfigReader;

namespace {
bool g_forceTouch = false;

// Leaves `out` at its default when the key is absent. KeyCode::None is the sign of a failed
// lookup, so a name that yields None is refused and cannot be used to unbind an action.
void Key(ConfigReader& r, const char* key, engine::KeyCode& out) {
  if (!r.Has(key)) return;
  std::string name;
  r.String(key, name);
  const engine::KeyCode k = engine::KeyFromName(name);
  if (k == engine::KeyCode::None) r.Fail(key, "'" + name + "' is not a key name");
  out = k;
}
}  // namespace

void ForceTouchMode(bool touch) { g_forceTouch = touch; }
bool touchModeForced() { return g_forceTouch; }

game::ControllerConfig ReadControllerConfig(ConfigReader& r) {
  game::ControllerConfig c;
  Key(r, "sprintKey", c.sprintKey);
  Key(r, "itemInteract", c.itemInteract);
  Key(r, "dropPickItemInventoryKey", c.dropPickItemInventoryKey);
  Key(r, "stashBagKey", c.stashBagKey);
  Key(r, "freezeItemOnTrainKey", c.freezeItemOnTrainKey);
  Key(r, "reloadGun", c.reloadGun);
  r.Float("defaultFOV", c.defaultFOV, 1.0f, 179.0f);
  r.Float("sprintFOV", c.sprintFOV, 1.0f, 179.0f);
  r.Float("staminaConsuption", c.staminaConsuption, 0.0f);
  r.Float("staminaRecovery", c.staminaRecovery, 0.0f);
  r.Float("minStaminaDelay", c.minStaminaDelay, 0.0f);
  r.Float("maxStaminaDelay", c.maxStaminaDelay, 0.0f);
  r.Float("defaultSens", c.defaultSens, 0.0f);
  r.Float("stickLookSpeed", c.stickLookSpeed, 0.0f);
  r.Float("airSpeedLimit", c.airSpeedLimit, 0.0f);
  r.Float("speed", c.speed, 0.0f);
  r.Float("jumpForce", c.jumpForce, 0.0f);
  r.Float("groundDrag", c.groundDrag, 0.0f);
  r.Float("sprintSpeedMultiplier", c.sprintSpeedMultiplier, 0.0f);
  r.Float("groundCheckRadius", c.groundCheckRadius, 0.0f);
  r.Float("airSpeedMultiplier", c.airSpeedMultiplier, 0.0f);
  r.Float("groundedCooldown", c.groundedCooldown, 0.0f);
  r.Bool("isPC", c.isPC);
  r.Finish();
  return c;
}

game::EntityConfig ReadEntityConfig(ConfigReader& r) {
  game::EntityConfig c;
  if (r.Has("groundMask")) {
    // Layer names separated by commas: "Ground, Train".
    std::string names;
    r.String("groundMask", names);
    engine::LayerMask mask;
    size_t start = 0;
    // For "Ground, Train" (13 characters) the passes cover 0 to 6 and 7 to 13, then start is 14
    // and the loop ends. With `<=`, a trailing comma still gives one more pass, with an empty
    // name.
    while (start <= names.size()) {
      size_t end = names.find(',', start);
      if (end == std::string::npos) end = names.size();
      std::string name = names.substr(start, end - start);
      const size_t a = name.find_first_not_of(' '), b = name.find_last_not_of(' ');
      name = a == std::string::npos ? std::string() : name.substr(a, b - a + 1);
      const int layer = engine::LayerMask::NameToLayer(name);
      // Has to come before the shift, which is undefined for a negative layer.
      if (layer < 0) r.Fail("groundMask", "'" + name + "' is not a layer name");
      mask.value |= 1u << layer;
      start = end + 1;
    }
    c.groundMask = mask;
  }
  r.Finish();
  return c;
}

game::ControllerConfig LoadControllerConfig() {
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/controller.json");
  game::ControllerConfig c = ReadControllerConfig(r);
  if (g_forceTouch) c.isPC = false;
  return c;
}

game::EntityConfig LoadEntityConfig() {
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/entity.json");
  return ReadEntityConfig(r);
}

}  // namespace content
