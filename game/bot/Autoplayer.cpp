#include "game/bot/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/items/Item.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"
#include "game/player/Player.h"
#include "game/train/Train.h"
#include "game/train/TrainControlZone.h"
#include "game/train/TrainFuelZone.h"

namespace game {
using engine::KeyCode;
using engine::Vector3;

namespace {
float WrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}
template <class T>
Vector3 PositionOf() {
  T* t = engine::FindObjectOfType<T>();
  return t ? t->transform()->position() : Vector3(0.0f);
}
// Where the eye is: the player's camera, or the body a little above the feet.
Vector3 Eye() {
  Controller* c = Controller::instance;
  if (!c) return Vector3(0.0f);
  if (engine::Transform* cam = c->transform()->Find("cam")) return cam->position();
  return c->transform()->position() + Vector3(0.0f, 1.6f, 0.0f);
}
}  // namespace

const char* Autoplayer::PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Waiting: return "waiting";
    case Phase::Boarding: return "boarding";
    case Phase::Driving: return "driving";
    case Phase::Stopping: return "stopping";
    case Phase::StandingUp: return "standingUp";
    case Phase::FetchingCoal: return "fetchingCoal";
    case Phase::CarryingCoal: return "carryingCoal";
    case Phase::Idle: return "idle";
  }
  return "";
}

void Autoplayer::Enter(Phase phase, const std::string& why) {
  _phase = phase;
  _phaseTime = 0.0f;
  ++_actions;
  _last = std::string(PhaseName(phase)) + ": " + why;
  engine::Log::Info("autoplay: " + _last);
}

void Autoplayer::Hold(KeyCode key, bool down) {
  bool& held = _held[static_cast<int>(key)];
  if (held == down) return;
  held = down;
  engine::Input::FeedKey(key, down);
}

void Autoplayer::Press(KeyCode key) {
  if (_pressCooldown > 0.0f || _pressed != KeyCode::None) return;
  engine::Input::FeedKey(key, true);
  _pressed = key;
  _pressCooldown = 0.6f;  // a person does not hammer a key every frame
}

void Autoplayer::ReleaseAll() {
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) Hold(static_cast<KeyCode>(k), false);
}

void Autoplayer::SceneLoaded() {
  ReleaseAll();
  _phase = Phase::Waiting;
  _coal = nullptr;
}

bool Autoplayer::Aim(const Vector3& target, float toleranceDegrees, bool pitchToo) {
  Controller* c = Controller::instance;
  if (!c || c->sens <= 0.0f) return false;
  const Vector3 d = target - Eye();
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  const float wantYaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
  const float wantPitch = pitchToo ? -std::atan2(d.y, std::max(flat, 1e-3f)) * engine::Mathf::Rad2Deg : 0.0f;
  const float dYaw = WrapDegrees(wantYaw - c->yRotation);
  const float dPitch = wantPitch - c->xRotation;
  const float limit = _settings.turnPerFrame;
  // The controller turns by `sens` degrees a pixel; pitch grows as the mouse moves down.
  const float px = std::clamp(dYaw / c->sens, -limit, limit);
  const float py = std::clamp(-dPitch / c->sens, -limit, limit);
  if (std::abs(px) >= 1.0f || std::abs(py) >= 1.0f) engine::Input::FeedMouseMotion(std::round(px), std::round(py));
  return std::abs(dYaw) <= toleranceDegrees && (!pitchToo || std::abs(dPitch) <= toleranceDegrees);
}

bool Autoplayer::WalkTo(const Vector3& target, float reach) {
  Controller* c = Controller::instance;
  if (!c) return false;
  const Vector3 p = c->transform()->position();
  const float dx = target.x - p.x, dz = target.z - p.z;
  const bool there = std::sqrt(dx * dx + dz * dz) <= reach;
  const bool facing = Aim(target, 12.0f, true);
  Hold(KeyCode::W, !there && facing);
  return there;
}

Item* Autoplayer::NearestCoal() const {
  Controller* c = Controller::instance;
  if (!c) return nullptr;
  Item* best = nullptr;
  float bestD = 25.0f;  // [units] what it can see close by
  for (Item* i : engine::FindObjectsOfType<Item>()) {
    if (!i->fuel || i->gameObject()->name.find("Coal") == std::string::npos) continue;
    const float d = glm::length(i->transform()->position() - c->transform()->position());
    if (d < bestD) best = i, bestD = d;
  }
  return best;
}

void Autoplayer::BeginFrame() {
  const float dt = engine::Time::unscaledDeltaTime;
  _phaseTime += dt;
  _pressCooldown -= dt;
  if (_pressed != KeyCode::None && _pressCooldown < 0.5f) {
    engine::Input::FeedKey(_pressed, false);
    _pressed = KeyCode::None;
  }
  Train* train = Train::instance;
  Player* player = Player::instance;
  if (!train || !player || !Controller::instance) {
    if (_phase != Phase::Waiting) Enter(Phase::Waiting, "no run on screen");
    return;
  }
  if (!player->life) {
    ReleaseAll();
    if (_phase != Phase::Idle) Enter(Phase::Idle, "dead");
    return;
  }
  const float fraction = train->currentFuel / std::max(train->config.maxFuel, 1e-3f);
  switch (_phase) {
    case Phase::Waiting:
    case Phase::Idle:
      if (train->controll()) Enter(Phase::Driving, "in the seat");
      else Enter(Phase::Boarding, "walking to the cab");
      break;
    case Phase::Boarding: {
      if (train->controll()) {
        Hold(KeyCode::W, false);
        Enter(Phase::Driving, "seated, fuel " + std::to_string(static_cast<int>(train->currentFuel)));
        break;
      }
      const Vector3 seat = PositionOf<TrainControlZone>();
      WalkTo(seat, 0.3f);
      const Vector3 p = Controller::instance->transform()->position();
      // The cab floor stands above the ground: hop up through the doorway when near it.
      if (std::hypot(seat.x - p.x, seat.z - p.z) < 2.6f && p.y < seat.y - 0.3f) Press(KeyCode::Space);
      break;
    }
    case Phase::Driving:
      // Steady on the throttle; W is the throttle while seated.
      Aim(train->transform()->position() + train->transform()->forward() * 50.0f, 2.0f, true);
      Hold(KeyCode::W, train->currentSpeed < _settings.cruiseSpeed && train->currentFuel > 0.0f);
      if (fraction < _settings.refuelBelow) {
        if (NearestCoal()) Enter(Phase::Stopping, "fuel low, stopping for coal");
        else if (train->currentFuel <= 0.0f && train->currentSpeed <= 0.01f) Enter(Phase::Idle, "out of fuel and no coal in sight");
      }
      if (!train->controll()) Enter(Phase::Boarding, "out of the seat");
      break;
    case Phase::Stopping:
      Hold(KeyCode::W, false);
      Hold(KeyCode::S, train->currentSpeed > 0.01f);
      if (train->currentSpeed <= 0.01f) {
        Hold(KeyCode::S, false);
        Enter(Phase::StandingUp, "stopped");
      }
      break;
    case Phase::StandingUp:
      if (!train->controll()) {
        _coal = NearestCoal();
        _fuelBefore = train->currentFuel;
        Enter(_coal ? Phase::FetchingCoal : Phase::Boarding, _coal ? "going for the coal" : "the coal is gone");
      } else {
        Press(KeyCode::Space);
      }
      break;
    case Phase::FetchingCoal: {
      Item* coal = _coal.Get();
      Grabber* g = Grabber::instance;
      if (!coal) {
        Enter(Phase::Boarding, "the coal is gone");
        break;
      }
      if (g && g->currentKeepItem.Get() == coal) {
        Hold(KeyCode::W, false);
        Enter(Phase::CarryingCoal, "holding the coal");
        break;
      }
      const bool near = WalkTo(coal->transform()->position(), 1.3f);
      if (near) {
        Hold(KeyCode::W, false);
        if (Aim(coal->transform()->position(), 3.0f, true) && g && g->currentHoverItem.Get() == coal) Press(KeyCode::E);
      }
      if (_phaseTime > 30.0f) Enter(Phase::Boarding, "could not reach the coal");
      break;
    }
    case Phase::CarryingCoal: {
      Item* coal = _coal.Get();
      if (!coal || train->currentFuel > _fuelBefore + 0.01f) {
        Hold(KeyCode::W, false);
        ++_refuels;
        Enter(Phase::Boarding, "coal in the firebox, fuel " + std::to_string(static_cast<int>(train->currentFuel)));
        break;
      }
      Grabber* g = Grabber::instance;
      if (g && g->currentKeepItem.Get() != coal) {
        Enter(Phase::FetchingCoal, "dropped the coal");
        break;
      }
      WalkTo(PositionOf<TrainFuelZone>(), 0.6f);
      if (_phaseTime > 30.0f) Enter(Phase::Boarding, "could not reach the firebox");
      break;
    }
  }
}

void Autoplayer::Dump(nlohmann::json& root) {
  root["autoplay"] = {{"phase", PhaseName(_phase)}, {"actions", _actions}, {"refuels", _refuels}, {"last", _last}};
}

}  // namespace game
