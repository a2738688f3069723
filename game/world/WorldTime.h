#pragma once
#include <array>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/world/DayEvent.h"
#include "game/world/WorldTimeConfig.h"

namespace game {

// The day and night cycle of a run. A day lasts `config.dayDuration` seconds of game time
// and a night `config.nightDuration`; between them a blend of `config.daySwitchDuration`
// moves the sky, moon, fog, ambient and light from the old look to the new one. Each night
// is one of four variants drawn with equal chance (engine::Random) when a day ends; day and
// night strictly alternate. `timeOfDay`, `isNight` and `onDayChanged` change only at the end
// of a blend.
//
// The output step writes the look onto the sky and moon materials, the scene's fog, ambient
// and reflection settings (engine::RenderSettings) and the directional light; any output
// left unset is skipped.
// Hooks: Awake (instance, state dump "worldTime"), Start (day look, first duration timer),
// Update (sky details follow the player; the blend step), OnDestroy.
// Reads WorldTimeConfig (content/config/worldtime.json).
class WorldTime : public engine::Behaviour {
 public:
  enum class TimeOfDay : int { Day = 0, DefaultNight = 1, PurplerNight = 2, RedNight = 3, GreenNight = 4 };

  static inline WorldTime* instance = nullptr;
  // False by day, true in any night; set to false when a cycle starts.
  static inline bool isNight = false;
  // Raised at the end of each blend with the new `isNight`.
  static inline engine::Event<bool> onDayChanged;

  WorldTimeConfig config;
  engine::Ref<engine::GameObject> skyDetailsCont;  // sun and moon; follows the player, turned by the blend
  engine::MaterialPtr skyShader;    // "_FogColor", "_NightColor", "_FogPower", "_DayBlendFactor"
  engine::MaterialPtr moonShader;   // "_AddColor"
  engine::Ref<engine::Light> directionalLight;
  float fogColorLerpPower = 1.0f;                  // exponent of the scene fog colour blend [Limit: >= 0]

  TimeOfDay timeOfDay = TimeOfDay::Day;  // the current time of day (authored start value)
  TimeOfDay targetTimeOfDay = TimeOfDay::Day;

  // The look now applied.
  engine::Color currentFogColor{0.0f}, currentNightColor{0.0f}, currentMoonColor{0.0f};
  engine::Color currentSceneFogColor{0.0f}, currentSceneColor{0.0f}, currentDirectionalLightColor{0.0f};
  float currentFogPower = 0.0f, currentDayBlendFactor = 0.0f, currentFogDensity = 0.0f;
  float currentSceneIntensity = 0.0f, currentDirectionalLightIntensity = 0.0f;
  engine::Vector3 currentSkyElementsRotation{0.0f};

  std::array<DayEvent, 4> nightEvents;      // defaultNight, purpleNight, redNight, greenNight
  DayEvent currentDayEvent;                 // the look blended from
  std::optional<DayEvent> targetDayEvent;   // the look blended to; empty outside a blend
  bool daySwitching = false;
  float currentSwitchTime = 0.0f;           // [s] into the blend

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts a blend: to the day from any night, to a night variant drawn evenly from a day.
  void SwitchDay();
  // Applies the day look to every output at once (the moon excepted); changes no field.
  void SetEdtorDay();
  // Writes the current look onto the sky and moon materials, the scene and the light.
  void UpdateSkyProperties();

  // Debug (scripted runs, screenshots): puts the cycle at `t` at once, as if a blend to it
  // had just ended: its look applied, `isNight` set, `onDayChanged` raised, its timer restarted.
  void SetTimeOfDayNow(TimeOfDay t);

  const DayEvent& LookOf(TimeOfDay t) const;
  static const char* NameOf(TimeOfDay t);

 private:
  void SetDay();
  void ApplyLook(const DayEvent& e);
  void StartDurationTimer(float seconds);
  engine::Routine DurationTimer(float seconds);
  void FollowPlayer();

  engine::RoutineHandle _timer;
};

}  // namespace game
