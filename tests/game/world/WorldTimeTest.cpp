// The day and night cycle: timer, switching, the blend, pausing, the first day's moon.
#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/MathExtra.h"
#include "game/player/Player.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using game::DayEvent;
using game::WorldTime;
using game::WorldTimeConfig;
using TimeOfDay = WorldTime::TimeOfDay;

namespace {
// A look whose every value differs from the other looks', so a value taken from the wrong
// field or the wrong look shows.
DayEvent Look(float k) {
  DayEvent e;
  e.fogColor = Color(0.10f, 0.20f, 0.30f, 1.0f) * k;
  e.nightColor = Color(0.05f, 0.15f, 0.25f, 0.5f) * k;
  e.moonColor = Color(0.30f, 0.20f, 0.10f, 0.9f) * k;
  e.fogPower = 10.0f * k;
  e.fogDensity = 0.01f * k;
  e.fogSceneColor = Color(0.12f, 0.22f, 0.02f, 1.0f) * k;
  e.sceneColor = Color(0.07f, 0.03f, 0.11f, 1.0f) * k;
  e.sceneIntensity = 0.2f * k;
  e.directionalLightColor = Color(0.21f, 0.19f, 0.17f, 1.0f) * k;
  e.directionalLightIntensity = 0.3f * k;
  return e;
}

WorldTimeConfig TestConfig() {
  WorldTimeConfig c;  // the default timings: 10 s, 10 s, 1 s
  c.daySkyDetailsRotation = Vector3(-40, 10, 0);
  c.nightSkyDetailsRotation = Vector3(140, 30, 0);
  c.day = Look(3.0f);
  c.day.moonColor = Color(0.0f);  // by day the moon fades out
  c.defaultNight = Look(1.0f);
  c.purpleNight = Look(1.5f);
  c.redNight = Look(2.0f);
  c.greenNight = Look(2.5f);
  return c;
}

struct Cycle {
  testing_support::TestEngine t;
  WorldTime* wt = nullptr;
  GameObject* sky = nullptr;
  MaterialPtr skyMaterial = Material::Create("Sky");
  MaterialPtr moonMaterial = Material::Create("Moon");
  Light* light = nullptr;
  std::vector<std::pair<double, bool>> changes;  // game time and argument of each onDayChanged

  explicit Cycle(const WorldTimeConfig& c = TestConfig()) {
    GameObject* g = GameObject::Create("WorldTime");
    sky = GameObject::Create("SkyDetails", g->transform());
    wt = g->AddComponent<WorldTime>();
    wt->config = c;
    wt->skyDetailsCont = sky;
    wt->skyShader = skyMaterial;
    wt->moonShader = moonMaterial;
    light = GameObject::Create("Sun")->AddComponent<Light>();
    wt->directionalLight = light;
    WorldTime::onDayChanged.Add(this, [this](bool night) { changes.emplace_back(Time::timeAsDouble, night); });
  }
  ~Cycle() { WorldTime::onDayChanged.RemoveAll(this); }
  void Frames(int n, double dt = 0.25) { t.Frames(n, dt); }
};

#define EXPECT_COLOR_EQ(a, b)        \
  do {                               \
    for (int i_ = 0; i_ < 4; ++i_) EXPECT_FLOAT_EQ((a)[i_], (b)[i_]) << "channel " << i_; \
  } while (0)

Color Mid(const Color& a, const Color& b) { return (a + b) * 0.5f; }
float Mid(float a, float b) { return (a + b) * 0.5f; }

// Every current value of the cycle equals `e` (the moon included when asked).
void ExpectLook(const WorldTime& w, const DayEvent& e, bool withMoon) {
  EXPECT_COLOR_EQ(w.currentFogColor, e.fogColor);
  EXPECT_COLOR_EQ(w.currentNightColor, e.nightColor);
  if (withMoon) EXPECT_COLOR_EQ(w.currentMoonColor, e.moonColor);
  EXPECT_FLOAT_EQ(w.currentFogPower, e.fogPower);
  EXPECT_FLOAT_EQ(w.currentFogDensity, e.fogDensity);
  EXPECT_COLOR_EQ(w.currentSceneFogColor, e.fogSceneColor);
  EXPECT_COLOR_EQ(w.currentSceneColor, e.sceneColor);
  EXPECT_FLOAT_EQ(w.currentSceneIntensity, e.sceneIntensity);
  EXPECT_COLOR_EQ(w.currentDirectionalLightColor, e.directionalLightColor);
  EXPECT_FLOAT_EQ(w.currentDirectionalLightIntensity, e.directionalLightIntensity);
}
// The outputs hold what the cycle's current fields say.
void ExpectOutputs(const Cycle& c) {
  const WorldTime& w = *c.wt;
  EXPECT_COLOR_EQ(c.skyMaterial->GetColor("_FogColor"), w.currentFogColor);
  EXPECT_COLOR_EQ(c.skyMaterial->GetColor("_NightColor"), w.currentNightColor);
  EXPECT_FLOAT_EQ(c.skyMaterial->GetFloat("_FogPower"), w.currentFogPower);
  EXPECT_FLOAT_EQ(c.skyMaterial->GetFloat("_DayBlendFactor"), w.currentDayBlendFactor);
  EXPECT_COLOR_EQ(c.moonMaterial->GetColor("_AddColor"), w.currentMoonColor);
  EXPECT_COLOR_EQ(RenderSettings::fogColor, w.currentSceneFogColor);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, w.currentFogDensity);
  EXPECT_COLOR_EQ(RenderSettings::ambientLight, w.currentSceneColor);
  EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity, w.currentSceneIntensity);
  EXPECT_COLOR_EQ(c.light->color, w.currentDirectionalLightColor);
  EXPECT_FLOAT_EQ(c.light->intensity, w.currentDirectionalLightIntensity);
}
}  // namespace

TEST(WorldTime, DefaultCycleTimingsAndEvents) {
  Cycle c(TestConfig());
  WorldTime::isNight = true;  // left over from an earlier run: the cycle starts with a day
  c.Frames(1);                // Start runs at game time 0.25
  EXPECT_EQ(WorldTime::instance, c.wt);
  EXPECT_FALSE(WorldTime::isNight);
  EXPECT_EQ(c.wt->timeOfDay, TimeOfDay::Day);

  // 10 s of day: the blend begins, but it still counts as day until it ends.
  c.Frames(40);  // t = 10.25
  EXPECT_TRUE(c.wt->daySwitching);
  EXPECT_NE(c.wt->targetTimeOfDay, TimeOfDay::Day);
  EXPECT_FALSE(WorldTime::isNight);
  EXPECT_EQ(c.wt->timeOfDay, TimeOfDay::Day);
  c.Frames(3);
  EXPECT_TRUE(c.changes.empty());
  c.Frames(1);  // t = 11.25: the 1 s blend is over
  ASSERT_EQ(c.changes.size(), 1u);
  EXPECT_DOUBLE_EQ(c.changes[0].first, 11.25);
  EXPECT_TRUE(c.changes[0].second);
  EXPECT_TRUE(WorldTime::isNight);
  EXPECT_EQ(c.wt->timeOfDay, c.wt->targetTimeOfDay);
  EXPECT_FALSE(c.wt->daySwitching);
  EXPECT_FALSE(c.wt->targetDayEvent.has_value());

  // 10 s of night and a 1 s blend back to day.
  c.Frames(44);
  ASSERT_EQ(c.changes.size(), 2u);
  EXPECT_DOUBLE_EQ(c.changes[1].first, 22.25);
  EXPECT_FALSE(c.changes[1].second);
  EXPECT_FALSE(WorldTime::isNight);
  EXPECT_EQ(c.wt->timeOfDay, TimeOfDay::Day);
  ExpectLook(*c.wt, c.wt->config.day, true);
  // The sky has turned on by a whole turn, which is the day's orientation again.
  EXPECT_FLOAT_EQ(c.wt->currentSkyElementsRotation.x, -40.0f + 360.0f);

  c.Frames(44);
  ASSERT_EQ(c.changes.size(), 3u);
  EXPECT_DOUBLE_EQ(c.changes[2].first, 33.25);
  EXPECT_TRUE(c.changes[2].second);
}

TEST(WorldTime, NightVariantsAreDrawnEvenlyAndNeverFollowANight) {
  Cycle c;
  c.Frames(1);
  Random::InitState(20261223);
  std::map<TimeOfDay, int> seen;
  std::vector<TimeOfDay> order;
  const int nights = 4000;
  for (int i = 0; i < nights; ++i) {
    c.wt->timeOfDay = TimeOfDay::Day;
    c.wt->SwitchDay();
    const TimeOfDay night = c.wt->targetTimeOfDay;
    ++seen[night];
    order.push_back(night);
    // The look blended to is the one of that variant.
    EXPECT_FLOAT_EQ(c.wt->targetDayEvent->fogPower, c.wt->LookOf(night).fogPower);
    c.wt->timeOfDay = night;
    c.wt->SwitchDay();
    EXPECT_EQ(c.wt->targetTimeOfDay, TimeOfDay::Day);
  }
  EXPECT_EQ(seen.count(TimeOfDay::Day), 0u);
  for (TimeOfDay n : {TimeOfDay::DefaultNight, TimeOfDay::PurplerNight, TimeOfDay::RedNight, TimeOfDay::GreenNight}) {
    // 1000 expected; a fair draw stays within about four standard deviations (27 each).
    EXPECT_NEAR(seen[n], nights / 4, 110) << WorldTime::NameOf(n);
  }
  // No fixed order: the same variant twice running happens about a quarter of the time.
  int repeats = 0;
  for (size_t i = 1; i < order.size(); ++i) repeats += order[i] == order[i - 1];
  EXPECT_NEAR(repeats, nights / 4, 110);
}

TEST(WorldTime, HalfwayThroughABlendEveryEasedValueIsHalfway) {
  Cycle c;
  c.Frames(1);
  c.wt->SwitchDay();  // to a night, now
  const DayEvent from = c.wt->config.day;
  const DayEvent to = *c.wt->targetDayEvent;
  // A quarter of the way in time is not a quarter of the way: the sine ease has covered
  // (1 - sin 45°) / 2 of it (a straight line would give 0.25).
  c.Frames(1);
  const float eased = (1.0f - std::sin(engine::Mathf::PI / 4.0f)) * 0.5f;
  EXPECT_NEAR(c.wt->currentFogPower, from.fogPower + (to.fogPower - from.fogPower) * eased, 1e-4f);
  EXPECT_NEAR(c.wt->currentFogDensity, from.fogDensity + (to.fogDensity - from.fogDensity) * eased, 1e-5f);
  c.Frames(1);  // 0.5 s of a 1 s blend
  const WorldTime& w = *c.wt;
  EXPECT_FLOAT_EQ(w.currentSwitchTime, 0.5f);
  EXPECT_FLOAT_EQ(w.currentDayBlendFactor, 0.5f);
  EXPECT_COLOR_EQ(w.currentFogColor, Mid(from.fogColor, to.fogColor));
  EXPECT_COLOR_EQ(w.currentNightColor, Mid(from.nightColor, to.nightColor));
  EXPECT_COLOR_EQ(w.currentMoonColor, Mid(from.moonColor, to.moonColor));
  EXPECT_FLOAT_EQ(w.currentFogPower, Mid(from.fogPower, to.fogPower));
  EXPECT_COLOR_EQ(w.currentSceneFogColor, Mid(from.fogSceneColor, to.fogSceneColor));
  EXPECT_FLOAT_EQ(w.currentFogDensity, Mid(from.fogDensity, to.fogDensity));
  EXPECT_COLOR_EQ(w.currentSceneColor, Mid(from.sceneColor, to.sceneColor));
  EXPECT_FLOAT_EQ(w.currentSceneIntensity, Mid(from.sceneIntensity, to.sceneIntensity));
  EXPECT_COLOR_EQ(w.currentDirectionalLightColor, Mid(from.directionalLightColor, to.directionalLightColor));
  EXPECT_FLOAT_EQ(w.currentDirectionalLightIntensity, Mid(from.directionalLightIntensity, to.directionalLightIntensity));
  EXPECT_FLOAT_EQ(w.currentSkyElementsRotation.x, 50.0f);
  EXPECT_FLOAT_EQ(w.currentSkyElementsRotation.y, 20.0f);
  EXPECT_FLOAT_EQ(c.skyMaterial->GetFloat("_DayBlendFactor"), 0.5f);
  ExpectOutputs(c);
  // The sky details hold that rotation.
  const Vector3 e = c.sky->transform()->localEulerAngles();
  EXPECT_NEAR(e.x, 50.0f, 1e-3f);
  EXPECT_NEAR(e.y, 20.0f, 1e-3f);
}

TEST(WorldTime, BlendToDayRunsTheFactorBackAndTurnsOnByAddAxis) {
  Cycle c;
  c.Frames(1);
  c.wt->SetTimeOfDayNow(TimeOfDay::RedNight);
  c.wt->SwitchDay();
  EXPECT_EQ(c.wt->targetTimeOfDay, TimeOfDay::Day);
  c.Frames(1);  // a quarter of the way
  EXPECT_FLOAT_EQ(c.wt->currentDayBlendFactor, 0.75f);
  c.Frames(1);
  EXPECT_FLOAT_EQ(c.wt->currentDayBlendFactor, 0.5f);
  EXPECT_FLOAT_EQ(c.wt->currentSkyElementsRotation.x, Mid(140.0f, -40.0f + 360.0f));
  // The fog colour exponent bends the linear scene fog blend.
  c.wt->fogColorLerpPower = 2.0f;
  c.Frames(1);  // p = 0.75 -> 0.5625
  const Color a = c.wt->config.redNight.fogSceneColor, b = c.wt->config.day.fogSceneColor;
  EXPECT_COLOR_EQ(c.wt->currentSceneFogColor, a + (b - a) * 0.5625f);
}

TEST(WorldTime, AFrameLongerThanTheBlendCompletesItAtOnce) {
  // A blend of no length at all is over in its first frame too, with no division by zero.
  for (float duration : {0.1f, 0.0f}) {
    SCOPED_TRACE(duration);
    WorldTimeConfig cfg = TestConfig();
    cfg.daySwitchDuration = duration;
    Cycle c(cfg);
    c.Frames(1);
    c.wt->SwitchDay();
    const TimeOfDay night = c.wt->targetTimeOfDay;
    const DayEvent to = *c.wt->targetDayEvent;
    c.Frames(1);  // 0.25 s
    EXPECT_FALSE(c.wt->daySwitching);
    EXPECT_FLOAT_EQ(c.wt->currentSwitchTime, duration);
    EXPECT_EQ(c.wt->timeOfDay, night);
    EXPECT_TRUE(WorldTime::isNight);
    ASSERT_EQ(c.changes.size(), 1u);
    EXPECT_FLOAT_EQ(c.wt->currentDayBlendFactor, 1.0f);
    ExpectLook(*c.wt, to, true);
    EXPECT_FLOAT_EQ(c.wt->currentSkyElementsRotation.x, 140.0f);
    ExpectOutputs(c);
  }
}

TEST(WorldTime, APausedGameStopsTheTimerAndTheBlend) {
  WorldTimeConfig cfg = TestConfig();
  cfg.dayDuration = 1.0f;
  Cycle c(cfg);
  c.Frames(2);  // 0.25 s into the day
  Time::timeScale = 0.0f;
  c.Frames(40);  // 10 s of real time
  EXPECT_FALSE(c.wt->daySwitching);
  Time::timeScale = 1.0f;
  c.Frames(3);  // the day's remaining 0.75 s
  EXPECT_TRUE(c.wt->daySwitching);
  c.Frames(1);
  const float into = c.wt->currentSwitchTime;
  const float factor = c.wt->currentDayBlendFactor;
  const Color fog = c.wt->currentFogColor;
  Time::timeScale = 0.0f;
  c.Frames(40);
  EXPECT_TRUE(c.wt->daySwitching);
  EXPECT_FLOAT_EQ(c.wt->currentSwitchTime, into);
  EXPECT_FLOAT_EQ(c.wt->currentDayBlendFactor, factor);
  EXPECT_COLOR_EQ(c.wt->currentFogColor, fog);
  EXPECT_TRUE(c.changes.empty());
  Time::timeScale = 1.0f;
  c.Frames(4);
  EXPECT_EQ(c.changes.size(), 1u);
}

TEST(WorldTime, TheMoonStaysTransparentUntilTheFirstBlend) {
  WorldTimeConfig cfg = TestConfig();
  cfg.day.moonColor = Color(0.4f, 0.4f, 0.4f, 1.0f);  // even a day look with a moon colour is not copied
  Cycle c(cfg);
  c.moonMaterial->SetColor("_AddColor", Color(1.0f));  // whatever the material was authored with
  c.Frames(1);
  ExpectLook(*c.wt, cfg.day, false);
  ExpectOutputs(c);
  for (int i = 0; i < 40; ++i) {  // the whole first day
    c.Frames(1);
    ASSERT_EQ(c.moonMaterial->GetColor("_AddColor"), Color(0.0f)) << "frame " << i;
  }
  ASSERT_TRUE(c.wt->daySwitching);
  c.Frames(1);  // the first blend frame: from the day's stored moon colour toward the night's
  EXPECT_COLOR_EQ(c.moonMaterial->GetColor("_AddColor"),
                  game::MathExtra::SmoothSinLerp(cfg.day.moonColor, c.wt->targetDayEvent->moonColor, 0.125f));
}

TEST(WorldTime, EditorDayShowsTheDayLookAndChangesNoField) {
  Cycle c;
  c.Frames(1);
  c.wt->SetTimeOfDayNow(TimeOfDay::GreenNight);
  const Color moon = c.moonMaterial->GetColor("_AddColor");
  const Color fieldFog = c.wt->currentFogColor;
  c.wt->SetEdtorDay();
  const DayEvent& d = c.wt->config.day;
  EXPECT_COLOR_EQ(c.skyMaterial->GetColor("_FogColor"), d.fogColor);
  EXPECT_COLOR_EQ(c.skyMaterial->GetColor("_NightColor"), d.nightColor);
  EXPECT_FLOAT_EQ(c.skyMaterial->GetFloat("_FogPower"), d.fogPower);
  EXPECT_FLOAT_EQ(c.skyMaterial->GetFloat("_DayBlendFactor"), 0.0f);
  EXPECT_NEAR(c.sky->transform()->localEulerAngles().y, 10.0f, 1e-3f);
  EXPECT_COLOR_EQ(RenderSettings::fogColor, d.fogSceneColor);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, d.fogDensity);
  EXPECT_COLOR_EQ(RenderSettings::ambientLight, d.sceneColor);
  EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity, d.sceneIntensity);
  EXPECT_COLOR_EQ(c.light->color, d.directionalLightColor);
  EXPECT_FLOAT_EQ(c.light->intensity, d.directionalLightIntensity);
  EXPECT_EQ(c.moonMaterial->GetColor("_AddColor"), moon);
  EXPECT_EQ(c.wt->timeOfDay, TimeOfDay::GreenNight);
  EXPECT_EQ(c.wt->currentFogColor, fieldFog);
  EXPECT_TRUE(WorldTime::isNight);
}

TEST(WorldTime, SkyDetailsFollowThePlayer) {
  Cycle c;
  GameObject* player = GameObject::Create("Player");
  player->AddComponent<game::Player>();
  player->transform()->SetPosition(Vector3(3, 1, 250));
  c.Frames(1);
  EXPECT_EQ(c.sky->transform()->position(), Vector3(3, 1, 250));
  player->transform()->SetPosition(Vector3(3, 1, 260));
  c.Frames(1);
  EXPECT_EQ(c.sky->transform()->position(), Vector3(3, 1, 260));
}

TEST(WorldTime, AGoneCycleTakesItsSkyAndInstanceWithIt) {
  Cycle c;
  RenderSettings::skybox = c.skyMaterial;
  c.Frames(1);
  Destroy(c.wt->gameObject());
  c.Frames(1);
  EXPECT_EQ(WorldTime::instance, nullptr);
  EXPECT_EQ(RenderSettings::skybox, nullptr);
  EXPECT_FALSE(c.t.engine().DumpState().contains("worldTime"));
}
