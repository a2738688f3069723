/*
 * Fills the grabber, inventory and bag records from their JSON files. Each Load function opens one
 * file in ConfigDir() and passes the reader to the matching Read function, which begins with a
 * default-built record, fills it field by field under range limits and calls Finish last, once
 * every known key has been asked for.
 */
#include "content/config/ItemConfigs.h"

#include "content/config/Configs.h"

namespace content {
using engine::ConfigReader;

namespace {
// Lower limit for distances that must be above zero: 0 falls below it and is refused.
constexpr float kPositive = 1e-6f;
}

game::GrabberConfig ReadGrabberConfig(ConfigReader& r) {
  game::GrabberConfig c;
  // Presence is checked before the values are read, because the range limits below say nothing
  // about a key that is absent.
  for (const char* key : {"maxDistanceToGrab", "maxDragDistance"})
    if (!r.Has(key)) r.Fail(key, "is required (it has no default)");
  r.Float("maxDistanceToGrab", c.maxDistanceToGrab, kPositive);
  r.Float("maxDragDistance", c.maxDragDistance, kPositive);
  r.Float("force", c.force, 0.0f);
  r.Float("damping", c.damping, 0.0f);
  r.Colour("defaultOutlineColor", c.defaultOutlineColor);
  r.Colour("freezeOutlineColor", c.freezeOutlineColor);
  r.Finish();
  return c;
}

game::InventoryConfig ReadInventoryConfig(ConfigReader& r) {
  game::InventoryConfig c;
  r.Int("maxItems", c.maxItems, 1, 9);
  r.Colour("selectedSlotColor", c.selectedSlotColor);
  r.Colour("unselectedSlotColor", c.unselectedSlotColor);
  r.Float("dropDistance", c.dropDistance, kPositive);
  r.Float("dropForce", c.dropForce, 0.0f);
  r.Finish();
  return c;
}

game::BagConfig ReadBagConfig(ConfigReader& r) {
  game::BagConfig c;
  r.Int("maxCount", c.maxCount, 1);
  r.Float("maxDistanceDrop", c.maxDistanceDrop, kPositive);
  r.Finish();
  return c;
}

game::GrabberConfig LoadGrabberConfig() {
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/grabber.json");
  return ReadGrabberConfig(r);
}
game::InventoryConfig LoadInventoryConfig() {
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/inventory.json");
  return ReadInventoryConfig(r);
}
game::BagConfig LoadBagConfig() {
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/bag.json");
  return ReadBagConfig(r);
}

}  // namespace content
