/*
 * Drives the cycle with a timer routine and a per-frame blend. When the timer runs out, SwitchDay
 * chooses the target look; Update then mixes currentDayEvent with targetDayEvent into the current*
 * fields, and at the end of the blend starts the next timer. UpdateSkyProperties copies those
 * fields to the materials, render settings and light, so a changed field shows only after that
 * call. While daySwitching is true, targetDayEvent must hold a value.
 */
#include "game/world/WorldTime.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/core/MathExtra.h"
#include "game/player/Player.h"

namespace game {

void WorldTime::Awake() {
  instance = this;
  // The callback captures `this`, so OnDestroy has to unregister it before the object goes away.
  engine::StateDump::Register("worldTime", [this](nlohmann::json& j) {
    j = {
        {"timeOfDay", NameOf(timeOfDay)},
        {"targetTimeOfDay", NameOf(targetTimeOfDay)},
        {"isNight", isNight},
        {"daySwitching", daySwitching},
        {"currentSwitchTime", currentSwitchTime},
        {"currentDayBlendFactor", currentDayBlendFactor},
        {"fogColorLerpPower", fogColorLerpPower},
        {"config", engine::WriteRecord(config)},
    };
  });
}

void WorldTime::Start() {
  // The order must match the enum, as SwitchDay turns index i into TimeOfDay i + 1. The looks are
  // copied here, so later changes to the config's nights reach LookOf but not the random draw.
  nightEvents = {config.defaultNight, config.purpleNight, config.redNight, config.greenNight};
  SetDay();
  StartDurationTimer(config.dayDuration);
}

void WorldTime::OnDestroy() {
  // The next scene should not inherit the sky of a cycle that is gone.
  if (skyShader && engine::RenderSettings::skybox == skyShader) engine::RenderSettings::skybox.reset();
  // If another cycle has since taken over `instance` in its Awake, the pointer and the dump entry
  // belong to that one and are left alone.
  if (instance != this) return;
  instance = nullptr;
  engine::StateDump::Unregister("worldTime");
}

// Applies the day look without a blend and without raising onDayChanged. currentDayEvent is set as
// well because the first blend starts from it.
void WorldTime::SetDay() {
  const DayEvent& d = config.day;
  currentFogColor = d.fogColor;
  currentNightColor = d.nightColor;
  currentFogPower = d.fogPower;
  currentSceneFogColor = d.fogSceneColor;
  currentFogDensity = d.fogDensity;
  currentSceneColor = d.sceneColor;
  currentDirectionalLightColor = d.directionalLightColor;
  currentSceneIntensity = d.sceneIntensity;
  currentDirectionalLightIntensity = d.directionalLightIntensity;
  currentDayBlendFactor = 0.0f;
  currentSkyElementsRotation = config.daySkyDetailsRotation;
  currentDayEvent = d;
  // The moon keeps its zero colour (transparent) until the first blend gives it one.
  isNight = false;
  UpdateSkyProperties();
}

void WorldTime::StartDurationTimer(float seconds) {
  // Stopping the old timer first keeps a single one pending; two would each call SwitchDay and cut
  // a phase short.
  StopRoutine(_timer);
  _timer = StartRoutine(DurationTimer(seconds));
}

engine::Routine WorldTime::DurationTimer(float seconds) {
  co_await engine::WaitSeconds(seconds);
  SwitchDay();
}

// Only chooses the target and rewinds the blend clock; Update does the visible change from its
// next run on.
void WorldTime::SwitchDay() {
  daySwitching = true;
  currentSwitchTime = 0.0f;
  if (timeOfDay != TimeOfDay::Day) {
    targetDayEvent = config.day;
    targetTimeOfDay = TimeOfDay::Day;
  } else {
    // Draws 0 to 3. For example 2 selects nightEvents[2], the red look, and the enum value 3,
    // RedNight.
    const int i = engine::Random::Range(0, 4);
    targetDayEvent = nightEvents[static_cast<size_t>(i)];
    targetTimeOfDay = static_cast<TimeOfDay>(i + 1);
  }
}

// Follows the player on every frame, then advances the blend if one is running.
void WorldTime::Update() {
  FollowPlayer();
  if (!daySwitching) return;

  currentSwitchTime += engine::Time::deltaTime;
  bool last = false;
  // Clamping the time makes the last step land exactly on the end: with a duration of 1 s, 0.98
  // plus a frame of 0.05 becomes 1, not 1.03.
  if (currentSwitchTime >= config.daySwitchDuration) {
    daySwitching = false;
    currentSwitchTime = config.daySwitchDuration;
    last = true;
  }
  // A zero-length blend would divide 0 by 0: it is simply over at once.
  const float t = config.daySwitchDuration > 0.0f ? currentSwitchTime / config.daySwitchDuration * 0.5f : 0.5f;
  // Two scales are in use: t runs from 0 to 0.5 and feeds SmoothSinLerp, p runs from 0 to 1. Half
  // a second into a 2 s blend, t is 0.125 and p is 0.25.
  const float p = t * 2.0f;
  const bool toNight = targetTimeOfDay != TimeOfDay::Day;
  // The factor is 0 by day and 1 at night, so it runs backwards towards day: p 0.25 gives 0.25 on
  // the way to night and 0.75 on the way to day.
  currentDayBlendFactor = toNight ? p : 1.0f - p;

  const DayEvent& from = currentDayEvent;
  const DayEvent& to = *targetDayEvent;
  currentFogColor = MathExtra::SmoothSinLerp(from.fogColor, to.fogColor, t);
  currentNightColor = MathExtra::SmoothSinLerp(from.nightColor, to.nightColor, t);
  currentFogPower = MathExtra::SmoothSinLerp(from.fogPower, to.fogPower, t);
  currentMoonColor = MathExtra::SmoothSinLerp(from.moonColor, to.moonColor, t);
  // The scene fog colour has its own curve: with exponent 2 it is a quarter of the way at p 0.5,
  // with exponent 1 it is linear.
  currentSceneFogColor = MathExtra::LerpColor(from.fogSceneColor, to.fogSceneColor, std::pow(p, fogColorLerpPower));
  currentFogDensity = MathExtra::SmoothSinLerp(from.fogDensity, to.fogDensity, t);
  currentSceneColor = MathExtra::SmoothSinLerp(from.sceneColor, to.sceneColor, t);
  currentSceneIntensity = MathExtra::SmoothSinLerp(from.sceneIntensity, to.sceneIntensity, t);
  currentDirectionalLightColor = MathExtra::SmoothSinLerp(from.directionalLightColor, to.directionalLightColor, t);
  currentDirectionalLightIntensity =
      MathExtra::SmoothSinLerp(from.directionalLightIntensity, to.directionalLightIntensity, t);
  // timeOfDay still holds the phase being left, so Day here means a blend to night. With the
  // default addAxis, a blend to day ends one full turn past the day rotation; the next blend
  // starts from the plain day rotation, which is the same orientation.
  if (timeOfDay == TimeOfDay::Day)
    currentSkyElementsRotation = MathExtra::SmoothSinLerp(config.daySkyDetailsRotation, config.nightSkyDetailsRotation, t);
  else
    currentSkyElementsRotation =
        MathExtra::SmoothSinLerp(config.nightSkyDetailsRotation, config.daySkyDetailsRotation + config.addAxis, t);

  // `from` and `to` refer to the two fields changed here, so this must come after the mixing, and
  // the copy before the reset. Listeners of onDayChanged already see the new timeOfDay and
  // isNight, with the next timer started.
  if (last) {
    currentDayEvent = *targetDayEvent;
    targetDayEvent.reset();
    timeOfDay = targetTimeOfDay;
    isNight = timeOfDay != TimeOfDay::Day;
    StartDurationTimer(isNight ? config.nightDuration : config.dayDuration);
    onDayChanged.Raise(isNight);
  }
  UpdateSkyProperties();
}

void WorldTime::FollowPlayer() {
  if (skyDetailsCont && Player::instance) skyDetailsCont->transform()->SetPosition(Player::instance->position());
}

// Clearing the flag together with the target cancels a running blend; otherwise Update would
// dereference an empty target. ApplyLook does not cover the blend factor and the sky rotation, so
// they are set here. Listeners are called before the look is written to the outputs.
void WorldTime::SetTimeOfDayNow(TimeOfDay t) {
  daySwitching = false;
  currentSwitchTime = 0.0f;
  targetDayEvent.reset();
  timeOfDay = targetTimeOfDay = t;
  isNight = t != TimeOfDay::Day;
  ApplyLook(LookOf(t));
  currentDayEvent = LookOf(t);
  currentDayBlendFactor = isNight ? 1.0f : 0.0f;
  currentSkyElementsRotation = isNight ? config.nightSkyDetailsRotation : config.daySkyDetailsRotation;
  StartDurationTimer(isNight ? config.nightDuration : config.dayDuration);
  onDayChanged.Raise(isNight);
  UpdateSkyProperties();
}

// Fills the fields only, moon colour included; the caller still has to run UpdateSkyProperties.
void WorldTime::ApplyLook(const DayEvent& e) {
  currentFogColor = e.fogColor;
  currentNightColor = e.nightColor;
  currentMoonColor = e.moonColor;
  currentFogPower = e.fogPower;
  currentSceneFogColor = e.fogSceneColor;
  currentFogDensity = e.fogDensity;
  currentSceneColor = e.sceneColor;
  currentSceneIntensity = e.sceneIntensity;
  currentDirectionalLightColor = e.directionalLightColor;
  currentDirectionalLightIntensity = e.directionalLightIntensity;
}

// Returns a reference into config, not a copy. Day and values outside the enum both end at the day
// look.
const DayEvent& WorldTime::LookOf(TimeOfDay t) const {
  switch (t) {
    case TimeOfDay::DefaultNight: return config.defaultNight;
    case TimeOfDay::PurplerNight: return config.purpleNight;
    case TimeOfDay::RedNight: return config.redNight;
    case TimeOfDay::GreenNight: return config.greenNight;
    case TimeOfDay::Day: break;
  }
  return config.day;
}

const char* WorldTime::NameOf(TimeOfDay t) {
  switch (t) {
    case TimeOfDay::Day: return "Day";
    case TimeOfDay::DefaultNight: return "DefaultNight";
    case TimeOfDay::PurplerNight: return "PurplerNight";
    case TimeOfDay::RedNight: return "RedNight";
    case TimeOfDay::GreenNight: return "GreenNight";
  }
  return "Day";
}

// The render settings are global and written on each call; the materials, sky details and light
// are optional.
void WorldTime::UpdateSkyProperties() {
  if (skyShader) {
    skyShader->SetColor("_FogColor", currentFogColor);
    skyShader->SetColor("_NightColor", currentNightColor);
    skyShader->SetFloat("_FogPower", currentFogPower);
    skyShader->SetFloat("_DayBlendFactor", currentDayBlendFactor);
  }
  if (skyDetailsCont) skyDetailsCont->transform()->SetLocalEulerAngles(currentSkyElementsRotation);
  if (moonShader) moonShader->SetColor("_AddColor", currentMoonColor);
  engine::RenderSettings::fogColor = currentSceneFogColor;
  engine::RenderSettings::fogDensity = currentFogDensity;
  engine::RenderSettings::ambientLight = currentSceneColor;
  engine::RenderSettings::reflectionIntensity = currentSceneIntensity;
  if (engine::Light* light = directionalLight.Get()) {
    light->color = currentDirectionalLightColor;
    light->intensity = currentDirectionalLightIntensity;
  }
}

// Reads straight from config and bypasses the current* fields, so the next UpdateSkyProperties
// overwrites what is set here.
void WorldTime::SetEdtorDay() {
  const DayEvent& d = config.day;
  if (skyShader) {
    skyShader->SetColor("_FogColor", d.fogColor);
    skyShader->SetColor("_NightColor", d.nightColor);
    skyShader->SetFloat("_FogPower", d.fogPower);
    skyShader->SetFloat("_DayBlendFactor", 0.0f);
  }
  if (skyDetailsCont) skyDetailsCont->transform()->SetLocalEulerAngles(config.daySkyDetailsRotation);
  engine::RenderSettings::fogColor = d.fogSceneColor;
  engine::RenderSettings::fogDensity = d.fogDensity;
  engine::RenderSettings::ambientLight = d.sceneColor;
  engine::RenderSettings::reflectionIntensity = d.sceneIntensity;
  if (engine::Light* light = directionalLight.Get()) {
    light->color = d.directionalLightColor;
    light->intensity = d.directionalLightIntensity;
  }
}

}  // namespace game
