/*
 * Checks the lobby settings in two ways: as authored, through LoadLobbyConfig, and as small
 * hand-built JSON values given to ReadLobbyConfig through a ConfigReader. The second way needs no
 * file on disk; "lobby.json" is just a label there, which the error message must repeat. Each
 * faulty value has to end in a ConfigError that also names its key.
 */
#include "content/config/LobbyConfigs.h"

#include <gtest/gtest.h>

namespace {
using engine::ConfigError;
using engine::ConfigReader;
using nlohmann::json;

TEST(LobbyConfig, TheAuthoredLobbyHasOpenAndLockedClassesAndTheDefaultCountdown) {
  const content::LobbyConfig c = content::LoadLobbyConfig();
  ASSERT_GE(c.classes.size(), 3u);
  EXPECT_TRUE(c.classes[0].UnlockedByDefault);  // the first class shown can be played
  int locked = 0;
  for (const auto& info : c.classes) {
    EXPECT_FALSE(info.ClassName.empty());
    EXPECT_FALSE(info.StartingItems.empty()) << info.ClassName;
    // Adds 1 for each locked class, so a single locked one is enough for the check after the loop.
    locked += info.UnlockedByDefault ? 0 : 1;
  }
  EXPECT_GT(locked, 0);
  EXPECT_EQ(c.countdownDuration, 3.0f);
  EXPECT_EQ(c.popAnimationDuration, 0.5f);
  EXPECT_EQ(c.scaleMultiplier, 1.5f);
  EXPECT_EQ(c.delayAfterEndTimer, 0.5f);
}

// A bad lobby file stops the game naming the key.
TEST(LobbyConfig, RejectsBadFilesNamingTheKey) {
  // A valid class, used by the later rows so that the fault they name is the only one present.
  const json one = {{"ClassName", "Stoker"}, {"UnlockedByDefault", true}};
  struct Case {
    const char* what;
    json value;
    const char* key;
  };
  const Case cases[] = {
      {"no classes", json::object(), "classes"},
      {"an empty list", {{"classes", json::array()}}, "classes"},
      {"a class without a name", {{"classes", {{{"Description", "nameless"}}}}}, "ClassName"},
      {"a misspelt field", {{"classes", {{{"ClassName", "A"}, {"Unlocked", true}}}}}, "Unlocked"},
      {"a lock flag as text", {{"classes", {{{"ClassName", "A"}, {"UnlockedByDefault", "yes"}}}}}, "UnlockedByDefault"},
      {"no time to count", {{"classes", {one}}, {"countdown", {{"countdownDuration", 0}}}}, "countdownDuration"},
      {"a negative pause", {{"classes", {one}}, {"countdown", {{"delayAfterEndTimer", -1}}}}, "delayAfterEndTimer"},
      {"an unknown key", {{"classes", {one}}, {"music", "wind"}}, "music"},
  };
  for (const Case& c : cases) {
    ConfigReader r(c.value, "lobby.json");
    try {
      content::ReadLobbyConfig(r);
      // Runs only if reading threw nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ConfigError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("lobby.json"), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.key), std::string::npos) << c.what << ": " << m;
    }
  }
}

}  // namespace
