#include "content/world/DayNightContent.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/ScriptedInput.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimeConfig.h"

namespace content {
namespace {
using engine::GameObject;
using engine::Vector3;
using game::WorldTime;

constexpr const char* kConfigFile = IRONHAUL_CONFIG_DIR "/worldtime.json";

void BuildWorldTime(GameObject& root) {
  auto* wt = root.AddComponent<WorldTime>();
  // A broken authored file stops the scene with the file and key named, not a default sky.
  wt->config = game::WorldTimeConfig::FromFile(kConfigFile);
  GameObject* sky = GameObject::Create("SkyDetails", root.transform());
  wt->skyDetailsCont = sky;
}

void BuildDayNightScene() {
  Instantiate(*engine::Templates::Find("WorldTime"));
}

void TimeOfDayCommand(const std::vector<std::string>& args) {
  if (!WorldTime::instance) {
    engine::Log::Warning("timeofday: no day and night cycle in this scene");
    return;
  }
  for (int i = 0; i <= 4; ++i) {
    const auto t = static_cast<WorldTime::TimeOfDay>(i);
    if (args[0] == WorldTime::NameOf(t)) {
      WorldTime::instance->SetTimeOfDayNow(t);
      return;
    }
  }
  engine::Log::Warning("timeofday: unknown time of day '" + args[0] +
                       "' (Day, DefaultNight, PurplerNight, RedNight or GreenNight)");
}
}  // namespace

void RegisterDayNightContent() {
  engine::Templates::Register("WorldTime", BuildWorldTime);
  engine::SceneManager::RegisterScene("DayNight", BuildDayNightScene);
  engine::ScriptedInput::RegisterCommand("timeofday", "w", TimeOfDayCommand);
}

}  // namespace content
