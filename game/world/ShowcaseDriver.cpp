/*
 * Each frame moves the guide line's texture, then writes the whole look again from dayBlend, so a
 * changed blend shows at the next update. Fog, ambient light and reflections are global render
 * settings and are written regardless; line, sky, moon and sun are skipped when unset.
 */
#include "game/world/ShowcaseDriver.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"

namespace game {
namespace {
using engine::Color;
// Day and night looks of the showcase (authored values).
const Color kDayFog(0.86f, 0.80f, 0.68f, 1), kNightFog(0.10f, 0.12f, 0.20f, 1);
const Color kDayAmbient(0.50f, 0.50f, 0.54f, 1), kNightAmbient(0.12f, 0.14f, 0.24f, 1);
const Color kDaySun(1.0f, 0.86f, 0.66f, 1), kNightSun(0.45f, 0.55f, 0.85f, 1);
}  // namespace

void ShowcaseDriver::Update() {
  if (engine::LineRenderer* l = line.Get()) {
    engine::Material* m = l->material();
    // Scaled by deltaTime so the speed holds at any frame rate: 2.5 over 0.02 s shifts x by 0.05.
    m->mainTextureOffset.x -= scrollSpeed * engine::Time::deltaTime;
  }
  ApplyLook();
}

void ShowcaseDriver::ApplyLook() {
  const float t = engine::Mathf::Clamp01(dayBlend);
  if (sky) {
    sky->SetColor("_FogColor", glm::mix(kDayFog, kNightFog, t));
    sky->SetFloat("_DayBlendFactor", t);
  }
  if (moon) moon->SetColor("_AddColor", Color(0.25f, 0.25f, 0.2f, 1) * t);
  engine::RenderSettings::fogColor = glm::mix(kDayFog, kNightFog, t);
  engine::RenderSettings::ambientLight = glm::mix(kDayAmbient, kNightAmbient, t);
  // Falls from 1 by day to 0.3 at full night.
  engine::RenderSettings::reflectionIntensity = 1.0f - 0.7f * t;
  if (engine::Light* s = sun.Get()) {
    s->color = glm::mix(kDaySun, kNightSun, t);
    s->intensity = engine::Mathf::Lerp(1.05f, 0.25f, t);
  }
}

}  // namespace game
