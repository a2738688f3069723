// The cab's dashboard: needle gauges, distance label and run clock every frame; chimney
// smoke and engine sound every physics tick. Part of Train (see Train.h).
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/AudioManager.h"
#include "game/train/Train.h"
#include "game/train/TrainControlZone.h"
#include "game/train/TrainFixedZone.h"
#include "game/train/TrainFuelZone.h"
#include "game/train/TrainMeter.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimeConfig.h"

namespace game {
using engine::Vector3;

namespace {
// A whole number with halves going to the even neighbour (7.5 -> 8, 6.5 -> 6);
// independent of the floating-point rounding mode.
long long Rounded(float v) {
  const double f = std::floor(static_cast<double>(v));
  const double d = static_cast<double>(v) - f;
  double r = f;
  if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
  return static_cast<long long>(r);
}

// `format` with the rounded value, into a buffer: the labels change every frame, and a
// text past the string's inline size would take a heap allocation each time.
struct Text {
  char buf[64];
  Text(const char* format, float v) { std::snprintf(buf, sizeof buf, format, Rounded(v)); }
  operator std::string_view() const { return buf; }
};

nlohmann::json Vec(const Vector3& v) { return {v.x, v.y, v.z}; }

// The world position of the centre of a zone's box (its transform's position if it has none).
template <class Zone>
nlohmann::json ZoneCentre(const Train& train) {
  Zone* z = train.GetComponentInChildren<Zone>(true);
  if (!z) return nullptr;
  const engine::Transform* t = z->transform();
  if (auto* box = z->gameObject()->template GetComponent<engine::BoxCollider>()) return Vec(t->TransformPoint(box->center));
  return Vec(t->position());
}
}  // namespace

void Train::UpdateMeters() {
  UpdateTime();
  if (speedMeter) speedMeter->SetValue(currentSpeed / config.maxSpeed, Text("%lld km/h", currentSpeed));
  if (fuelMeter) fuelMeter->SetValue(currentFuel / config.maxFuel, Text("%lld l", currentFuel));
  if (mileageText) {
    const float metres = glm::length(transform()->position() - startPosition) / config.meterLength;
    mileageText->text.assign(Text("Distance:\n%lld m", metres));
  }
}

void Train::UpdateTime() {
  currentTime += engine::Time::deltaTime;
  // The clock runs on its own over one day and one night, leaving out the sky's blends.
  const WorldTimeConfig defaults;
  const WorldTimeConfig& cycle = WorldTime::instance ? WorldTime::instance->config : defaults;
  const float C = cycle.dayDuration + cycle.nightDuration;
  if (C <= 0.0f) return;  // no cycle to show
  if (currentTime > C) currentTime -= C;
  const float h = currentTime / C * 24.0f;
  const int hours = (static_cast<int>(std::floor(h)) + 5) % 24;
  const int minutes = static_cast<int>(std::floor(std::fmod(h * 60.0f + 300.0f, 60.0f)));
  if (timeText) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hours, minutes);
    timeText->text = buf;
  }
}

void Train::Smoke() {
  if (!smokeParticle) return;
  // Between the two speeds the smoke keeps its state.
  if (currentSpeed > 1.0f && !smokeParticle->isPlaying()) smokeParticle->Play();
  if (currentSpeed <= 0.0f && smokeParticle->isPlaying()) smokeParticle->Stop();
}

void Train::EngineSound() {
  if (AudioManager::Instance) AudioManager::Instance->PlayTrainEngineSound(currentSpeed / config.maxSpeed);
}

void Train::DumpCab(nlohmann::json& j) const {
  j["speedText"] = speedMeter ? speedMeter->text() : "";
  j["fuelText"] = fuelMeter ? fuelMeter->text() : "";
  j["mileageText"] = mileageText ? mileageText->text : "";
  j["timeText"] = timeText ? timeText->text : "";
  j["currentTime"] = currentTime;
  j["smoke"] = smokeParticle && smokeParticle->isPlaying();
  j["ignoreSeatDown"] = ignoreSeatDown;
  j["playerPoint"] = playerPoint ? Vec(playerPoint->position()) : nullptr;
  j["controlZone"] = ZoneCentre<TrainControlZone>(*this);
  j["fixedZone"] = ZoneCentre<TrainFixedZone>(*this);
  j["fuelZone"] = ZoneCentre<TrainFuelZone>(*this);
}

}  // namespace game
