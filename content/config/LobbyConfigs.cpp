#include "content/config/LobbyConfigs.h"

#include "content/config/Configs.h"

namespace content {
using engine::ConfigReader;

LobbyConfig ReadLobbyConfig(ConfigReader& r) {
  LobbyConfig c;
  if (!r.Has("classes")) r.Fail("classes", "is required: the class window lists at least one class");
  for (ConfigReader& entry : r.Objects("classes")) {
    game::ClassSelectionLobby::ClassInfo info;
    if (!entry.Has("ClassName")) entry.Fail("ClassName", "is required");
    entry.String("ClassName", info.ClassName);
    entry.String("Description", info.Description);
    entry.Bool("UnlockedByDefault", info.UnlockedByDefault);
    entry.String("StartingItems", info.StartingItems);
    entry.Finish();
    c.classes.push_back(std::move(info));
  }
  if (c.classes.empty()) r.Fail("classes", "is empty: the class window lists at least one class");
  if (r.Has("countdown")) {
    ConfigReader t = r.Object("countdown");
    t.Float("countdownDuration", c.countdownDuration, 1e-3f);
    t.Float("popAnimationDuration", c.popAnimationDuration, 0.0f);
    t.Float("scaleMultiplier", c.scaleMultiplier, 1e-3f);
    t.Float("delayAfterEndTimer", c.delayAfterEndTimer, 0.0f);
    t.Finish();
  }
  r.Finish();
  return c;
}

LobbyConfig LoadLobbyConfig() {
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/lobby.json");
  return ReadLobbyConfig(r);
}

}  // namespace content
