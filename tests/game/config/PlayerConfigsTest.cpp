/*
 * Checks how controller and entity settings are read, both from the authored files and from JSON
 * built in place. Good values are compared field by field; bad ones must raise a ConfigError that
 * names the file and the key. The first two tests register the game's layers before they read a
 * mask by name. Forced touch mode is held outside the config objects, so it affects later loads
 * until it is switched off.
 */
#include "content/config/PlayerConfigs.h"
#include "game/core/GameLayers.h"

#include <gtest/gtest.h>

namespace {
using engine::ConfigError;
using engine::ConfigReader;
using nlohmann::json;

TEST(PlayerConfigs, AuthoredFilesLoadAndTouchModeWins) {
  game::RegisterLayers();  // as start-up does, before any file names a layer
  const game::ControllerConfig c = content::LoadControllerConfig();
  EXPECT_EQ(c.sprintKey, engine::KeyCode::LeftShift);
  EXPECT_EQ(c.reloadGun, engine::KeyCode::R);
  EXPECT_EQ(c.sprintFOV, 75.0f);
  EXPECT_TRUE(c.isPC);
  const game::EntityConfig e = content::LoadEntityConfig();
  EXPECT_TRUE(e.groundMask.Contains(static_cast<int>(game::Layer::Ground)));
  EXPECT_TRUE(e.groundMask.Contains(static_cast<int>(game::Layer::Train)));
  EXPECT_FALSE(e.groundMask.Contains(static_cast<int>(game::Layer::Zone)));
  content::ForceTouchMode(true);
  // Loads again because c keeps what it was read with. The authored file says true, so false here
  // shows that the forced mode wins.
  EXPECT_FALSE(content::LoadControllerConfig().isPC);
  // Put back so that the setting does not carry over into later tests.
  content::ForceTouchMode(false);
}

TEST(PlayerConfigs, KeysAndLayersAreReadByName) {
  game::RegisterLayers();
  ConfigReader r(json{{"sprintKey", "RightShift"}, {"itemInteract", "F"}, {"isPC", false}}, "controller.json");
  const game::ControllerConfig c = content::ReadControllerConfig(r);
  EXPECT_EQ(c.sprintKey, engine::KeyCode::RightShift);
  EXPECT_EQ(c.itemInteract, engine::KeyCode::F);
  EXPECT_EQ(c.stashBagKey, engine::KeyCode::G);  // absent: the default
  EXPECT_FALSE(c.isPC);
  ConfigReader m(json{{"groundMask", " Ground ,Water"}}, "entity.json");
  const game::EntityConfig e = content::ReadEntityConfig(m);
  // Spaces around the names do not matter: Ground is bit 7 and Water bit 4, so the mask is 128 +
  // 16 = 144.
  EXPECT_EQ(e.groundMask.value, (1u << 7) | (1u << 4));
}

TEST(PlayerConfigs, BadValuesNameTheFileAndKey) {
  struct Case { const char* file; json value; const char* key; };
  for (const Case& k : {Case{"controller.json", {{"sprintKey", "Hyper"}}, "sprintKey"},
                        Case{"controller.json", {{"defaultFOV", 0}}, "defaultFOV"},
                        Case{"controller.json", {{"speed", -1}}, "speed"},
                        Case{"controller.json", {{"isPC", "yes"}}, "isPC"},
                        Case{"controller.json", {{"jumpforce", 6}}, "jumpforce"},
                        Case{"entity.json", {{"groundMask", "Ground, Lava"}}, "groundMask"},
                        Case{"entity.json", {{"groundMask", ""}}, "groundMask"}}) {
    ConfigReader r(k.value, k.file);
    try {
      // The row's file name chooses the reader as well as the label expected in the message.
      if (std::string(k.file) == "entity.json") content::ReadEntityConfig(r);
      else content::ReadControllerConfig(r);
      ADD_FAILURE() << k.key << " was accepted";
    } catch (const ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(k.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(k.key), std::string::npos) << e.what();
    }
  }
}

}  // namespace
