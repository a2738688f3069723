#include "game/bot/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Control.h"
#include "engine/ui/Interface.h"
#include "game/items/Item.h"
#include "game/items/Money.h"
#include "game/items/Shop.h"
#include "game/items/ShopItem.h"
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
// Train-local: the ground just outside the cab's right-hand doorway, beside the seat.
const Vector3 kDoorway(3.2f, 0.0f, -4.7f);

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
    case Phase::Looting: return "looting";
    case Phase::Shopping: return "shopping";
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
  const float dt = engine::Time::unscaledDeltaTime;
  // Walking into something (a table, a wall): step sideways a moment and try again.
  if (_sidestep > 0.0f) {
    _sidestep -= dt;
    Hold(KeyCode::D, _sidestep > 0.0f);
    Hold(KeyCode::W, _sidestep > 0.0f);
    return false;
  }
  const bool walking = !there && facing;
  const float moved = std::hypot(p.x - _lastPosition.x, p.z - _lastPosition.z);
  _stuckTime = walking && moved < 0.5f * dt ? _stuckTime + dt : 0.0f;
  _lastPosition = p;
  if (_stuckTime > 0.8f) {
    _stuckTime = 0.0f;
    _sidestep = 0.6f;
    engine::Log::Info("autoplay: blocked, stepping aside");
  }
  Hold(KeyCode::W, walking);
  return there;
}

Item* Autoplayer::NearestCash() const {
  Controller* c = Controller::instance;
  if (!c) return nullptr;
  Item* best = nullptr;
  float bestD = 12.0f;  // [units] cash in plain sight of where it stands
  for (Item* i : engine::FindObjectsOfType<Item>()) {
    if (!dynamic_cast<Money*>(i)) continue;
    const float d = glm::length(i->transform()->position() - c->transform()->position());
    if (d < bestD) best = i, bestD = d;
  }
  return best;
}

ShopItem* Autoplayer::NearbyCoalDisplay() const {
  Controller* c = Controller::instance;
  if (!c) return nullptr;
  for (Shop* s : Shop::All()) {
    ShopItem* d = s->coal.Get();
    if (d && glm::length(d->transform()->position() - c->transform()->position()) < 30.0f) return d;
  }
  return nullptr;
}

void Autoplayer::NextErrand(const std::string& why) {
  Hold(KeyCode::W, false);
  Player* player = Player::instance;
  if (Item* cash = NearestCash()) {
    _target = cash;
    Enter(Phase::Looting, why + "; taking the cash");
    return;
  }
  ShopItem* display = NearbyCoalDisplay();
  if (display && player && player->money() >= static_cast<float>(display->buyPrice) && _purchases < 3) {
    _target = display;
    Enter(Phase::Shopping, why + "; buying coal for $" + std::to_string(display->buyPrice));
    return;
  }
  Enter(Phase::Boarding, why + "; walking to the cab");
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
  if (HandleAdvert()) return;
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
      if (_phase == Phase::Waiting && _phaseTime < 1.0f) break;  // a look round first: the stop is still being built
      if (train->controll()) Enter(Phase::Driving, "in the seat");
      else NextErrand("on foot");
      break;
    case Phase::Looting: {
      Item* cash = _target.Get();
      if (!cash) {
        ++_looted;
        NextErrand("took it, $" + std::to_string(static_cast<int>(player->money())));
        break;
      }
      const Vector3 cp = cash->transform()->position(), me = Controller::instance->transform()->position();
      if (std::hypot(cp.x - me.x, cp.z - me.z) > 1.2f) {
        WalkTo(cp, 1.2f);
      } else {
        Hold(KeyCode::W, false);
        Grabber* g = Grabber::instance;
        if (Aim(cash->transform()->position(), 3.0f, true) && g && g->currentHoverItem.Get() == cash) Press(KeyCode::E);
      }
      if (_phaseTime > 20.0f) {
        _target = nullptr;
        Enter(Phase::Boarding, "could not reach the cash; walking to the cab");
      }
      break;
    }
    case Phase::Shopping: {
      auto* display = static_cast<ShopItem*>(_target.Get());
      Item* bought = NearestCoal();
      if (bought && bought != _coal.Get() && display &&
          glm::length(bought->transform()->position() - display->transform()->position()) < 4.0f) {
        ++_purchases;
        _coal = bought;
        _fuelBefore = train->currentFuel;
        Enter(Phase::FetchingCoal, "bought it, $" + std::to_string(static_cast<int>(player->money())) + " left");
        break;
      }
      if (!display || player->money() < static_cast<float>(display->buyPrice)) {
        NextErrand("cannot buy");
        break;
      }
      // Stand square in front of the display (the counter faces the line), so that its
      // neighbours on the counter do not stand in the way of the look.
      const Vector3 at = display->transform()->position();
      const Vector3 front = at + Vector3(at.x > 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
      const Vector3 p = Controller::instance->transform()->position();
      if (train->controll()) {
        Press(KeyCode::Space);  // out of the seat on the way
      } else if (train->playerOnTrain) {
        // Out of the cab the way it came in: the doorway beside the seat, then down.
        WalkTo(train->transform()->TransformPoint(kDoorway), 0.4f);
      } else if (std::hypot(front.x - p.x, front.z - p.z) > 0.3f) {
        WalkTo(front, 0.25f);
      } else {
        Hold(KeyCode::W, false);
        Grabber* g = Grabber::instance;
        if (Aim(at, 2.0f, true) && g && g->currentHoverItem.Get() == display) Press(KeyCode::E);
      }
      if (_phaseTime > 30.0f) Enter(Phase::Boarding, "could not reach the counter; walking to the cab");
      break;
    }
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
      const Vector3 cp = coal->transform()->position(), me = Controller::instance->transform()->position();
      if (std::hypot(cp.x - me.x, cp.z - me.z) > 1.3f) {
        WalkTo(cp, 1.3f);
      } else {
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
        const std::string fuel = "coal in the firebox, fuel " + std::to_string(static_cast<int>(train->currentFuel));
        if (train->currentSpeed <= 0.01f && NearbyCoalDisplay()) NextErrand(fuel);  // still at the shop
        else Enter(Phase::Boarding, fuel);
        break;
      }
      Grabber* g = Grabber::instance;
      if (g && g->currentKeepItem.Get() != coal) {
        Enter(Phase::FetchingCoal, "dropped the coal");
        break;
      }
      if (train->controll()) {
        Press(KeyCode::Space);  // hopped in by the seat: stand up, the firebox is a step away
      } else if (!train->playerOnTrain) {
        // Into the cab the way it boards: through the doorway by the seat.
        const Vector3 seat = PositionOf<TrainControlZone>();
        WalkTo(seat, 0.3f);
        const Vector3 p = Controller::instance->transform()->position();
        if (std::hypot(seat.x - p.x, seat.z - p.z) < 2.6f && p.y < seat.y - 0.3f) Press(KeyCode::Space);
      } else {
        WalkTo(PositionOf<TrainFuelZone>(), 0.6f);
      }
      if (_phaseTime > 40.0f) Enter(Phase::Boarding, "could not reach the firebox");
      break;
    }
  }
}

bool Autoplayer::HandleAdvert() {
  const bool released = _mouseDown;
  if (_mouseDown) {  // the click's release, a frame after its press
    engine::Input::FeedKey(KeyCode::Mouse0, false);
    _mouseDown = false;
  }
  if (!engine::ui::FindControl("AdPanel")) return false;
  if (released) return true;  // the release needs its frame before another press
  // Nothing can be seen behind it: let go of the keys (a held throttle stays as it was).
  for (KeyCode k : {KeyCode::A, KeyCode::D, KeyCode::E, KeyCode::Space}) Hold(k, false);
  if (engine::ui::Control* close = engine::ui::FindControl("AdCloseButton")) {
    engine::Input::FeedMousePosition(close->screenRect().center());
    engine::Input::FeedKey(KeyCode::Mouse0, true);
    _mouseDown = true;
    ++_advertsClosed;
    engine::Log::Info("autoplay: closing the advert");
  }
  return true;
}

void Autoplayer::Dump(nlohmann::json& root) {
  root["autoplay"] = {{"phase", PhaseName(_phase)}, {"actions", _actions}, {"refuels", _refuels},
                      {"advertsClosed", _advertsClosed}, {"looted", _looted},
                      {"purchases", _purchases}, {"last", _last}};
}

}  // namespace game
