#include "game/bot/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Control.h"
#include "engine/ui/Interface.h"
#include "game/enemies/Enemy.h"
#include "game/flow/EndZone.h"
#include "game/items/Gun.h"
#include "game/items/Item.h"
#include "game/items/Money.h"
#include "game/items/Revolver.h"
#include "game/items/SellZone.h"
#include "game/items/Shop.h"
#include "game/items/ShopItem.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"
#include "game/player/InventorySlot.h"
#include "game/player/Player.h"
#include "game/train/Train.h"
#include "game/train/TrainControlZone.h"
#include "game/train/TrainFuelZone.h"
#include "game/world/Building.h"
#include "game/world/WorldGenerator.h"
#include "game/world/WorldTime.h"

namespace game {
using engine::KeyCode;
using engine::Vector3;
using Type = Item::ItemType;

namespace {
// Train-local: the ground just outside the cab's right-hand doorway, beside the seat.
const Vector3 kDoorway(3.2f, 0.0f, -4.7f);
// Train-local: beside the locomotive's front, the way round it to the other side.
const Vector3 kRound(3.4f, 0.0f, 9.0f);
// Train-local: the tender's footplate at the foot of the bunker, where spare coal is put by.
const Vector3 kStash(0.2f, 1.9f, -7.0f);
// [units] how far from the cab it looks for loot when stopped, and how far ahead for a stop.
constexpr float kLootReach = 45.0f;
constexpr float kBrake = 1.85f;
constexpr int kStashMost = 4;  // lumps put by on the train at most  // [units/s^2] the brake and the train's own drag together

float WrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
template <class T>
Vector3 PositionOf() {
  T* t = engine::FindObjectOfType<T>();
  return t ? t->transform()->position() : Vector3(0.0f);
}
Vector3 Me() { return Controller::instance->transform()->position(); }
// Where the eye is: the player's camera, or the body a little above the feet.
Vector3 Eye() {
  Controller* c = Controller::instance;
  if (!c) return Vector3(0.0f);
  if (engine::Transform* cam = c->transform()->Find("cam")) return cam->position();
  return c->transform()->position() + Vector3(0.0f, 1.6f, 0.0f);
}
bool Contains(const std::vector<const void*>& v, const void* p) { return std::find(v.begin(), v.end(), p) != v.end(); }
bool IsGun(const Item& i) { return i.itemType == Type::Revolver || i.itemType == Type::Shotgun || i.itemType == Type::Riffle; }
bool IsAmmo(const Item& i) {
  return i.itemType == Type::RevolverBullets || i.itemType == Type::ShotgunBullets || i.itemType == Type::RiffleBullets;
}
bool IsGold(const Item& i) { return i.sell && !i.fuel && i.itemType == Type::ShopItem; }
bool IsCoal(const Item& i) { return i.fuel; }
bool IsPocketed(const Item& i) { return dynamic_cast<const Money*>(&i) || i.invisibleItem; }
// The building's size as it stands (its drawn mesh), in its own frame.
bool LocalBox(const Building& b, Vector3& lo, Vector3& hi) {
  auto* r = b.gameObject()->GetComponent<engine::MeshRenderer>();
  if (!r || !r->mesh) return false;
  lo = r->mesh->bounds().min();
  hi = r->mesh->bounds().max();
  return true;
}
// Nothing solid between `a` and `b` at knee and chest height: it could walk straight there.
bool Clear(const Vector3& a, const Vector3& b) {
  const engine::LayerMask solid = engine::LayerMask::Of(engine::Layer::Default) | game::Layer::Ground | game::Layer::Train;
  for (float h : {0.5f, 1.2f}) {
    const Vector3 from = a + Vector3(0.0f, h, 0.0f), to = b + Vector3(0.0f, h, 0.0f);
    const Vector3 d = to - from;
    const float len = glm::length(d);
    if (len < 0.3f) continue;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, d / len, hit, len - 0.3f, solid, engine::QueryTriggerInteraction::Ignore)) return false;
  }
  return true;
}
std::string ItemName(const Item& i) { return i.itemName.empty() ? i.gameObject()->name : i.itemName; }
std::string Int(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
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
    case Phase::Selling: return "selling";
    case Phase::Station: return "station";
    case Phase::Done: return "done";
  }
  return "";
}

void Autoplayer::Enter(Phase phase, const std::string& why) {
  _phase = phase;
  _phaseTime = 0.0f;
  _routeTarget = Vector3(1e9f);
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

void Autoplayer::Press(KeyCode key, float cooldown) {
  if (_pressCooldown > 0.0f || _pressed != KeyCode::None) return;
  engine::Input::FeedKey(key, true);
  _pressed = key;
  _pressAge = 0.0f;
  _pressCooldown = cooldown;  // a person does not hammer a key every frame
}

void Autoplayer::ReleaseAll() {
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) Hold(static_cast<KeyCode>(k), false);
}

void Autoplayer::SceneLoaded() {
  ReleaseAll();
  _phase = Phase::Waiting;
  _coal = nullptr;
  _visited.clear();
  _givenUp.clear();
  _shopsDone.clear();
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
  const bool there = Flat(target, p) <= reach;
  // Looking where it goes, a little above the ground ahead.
  const Vector3 look(target.x, std::max(target.y, p.y) + 1.2f, target.z);
  const bool facing = Aim(look, 12.0f, false);
  const float dt = engine::Time::unscaledDeltaTime;
  // Walking into something (a table, a wall, the train): a step to one side, then to the
  // other, then a step back and a longer one aside, each a little longer than the last.
  if (_unstick > 0.0f) {
    _unstick -= dt;
    const bool on = _unstick > 0.0f;
    switch (_blocked % 3) {
      case 1: Hold(KeyCode::D, on); Hold(KeyCode::W, on); break;
      case 2: Hold(KeyCode::A, on); Hold(KeyCode::W, on); break;
      default: Hold(KeyCode::S, on && _unstick > 0.6f); Hold(KeyCode::D, on && _unstick <= 0.6f); break;
    }
    return false;
  }
  Hold(KeyCode::A, false);
  Hold(KeyCode::D, false);
  Hold(KeyCode::S, false);
  const bool walking = !there && facing;
  const float moved = Flat(p, _lastPosition);
  _stuckTime = walking && moved < 1.0f * dt ? _stuckTime + dt : 0.0f;
  _lastPosition = p;
  if (_stuckTime > 0.6f) {
    _stuckTime = 0.0f;
    ++_blocked;
    // No hops: near a building they land it on a porch roof it cannot get down from.
    _unstick = _blocked % 3 == 0 ? 1.4f : 0.4f + 0.15f * static_cast<float>(_blocked);
    engine::Log::Info("autoplay: blocked, stepping aside");
  }
  Hold(KeyCode::W, walking);
  return there;
}

Building* Autoplayer::BuildingHolding(const Vector3& p) const {
  for (Building* b : engine::FindObjectsOfType<Building>()) {
    Vector3 lo, hi;
    if (!LocalBox(*b, lo, hi)) continue;
    const Vector3 l = b->transform()->InverseTransformPoint(p);
    if (l.x > lo.x && l.x < hi.x && l.z > lo.z && l.z < hi.z && l.y < hi.y) return b;
  }
  return nullptr;
}

void Autoplayer::Plan(const Vector3& target) {
  _route.clear();
  _routeNext = 0;
  _routeTarget = target;
  _blocked = 0;
  _retracing = false;
  Train* train = Train::instance;
  const Vector3 me = Me();
  const Vector3 local = train->transform()->InverseTransformPoint(target);
  const bool targetOnTrain = local.y > 1.0f && std::abs(local.x) < 1.8f && local.z > -16.0f && local.z < 8.0f;
  if (train->playerOnTrain && !targetOnTrain) _route.push_back(train->transform()->TransformPoint(kDoorway + Vector3(0.6f, 0, 0)));
  Building* from = train->playerOnTrain ? nullptr : BuildingHolding(me);
  Building* to = BuildingHolding(target);
  auto front = [](Building* b, float out) {
    Vector3 lo, hi;
    LocalBox(*b, lo, hi);
    return b->transform()->TransformPoint(Vector3(0.0f, 0.0f, hi.z + out));
  };
  if (from && from != to) {
    _route.push_back(from->transform()->position());
    _route.push_back(front(from, 2.5f));
  }
  // The other side of the line: round the front of the locomotive.
  const float meX = train->playerOnTrain ? kDoorway.x : train->transform()->InverseTransformPoint(from ? front(from, 2.5f) : me).x;
  if (!targetOnTrain && (meX > 0.0f) != (local.x > 0.0f) && std::abs(local.x) > 1.0f) {
    const float side = meX > 0.0f ? 1.0f : -1.0f;
    _route.push_back(train->transform()->TransformPoint(Vector3(side * kRound.x, 0.0f, kRound.z)));
    _route.push_back(train->transform()->TransformPoint(Vector3(-side * kRound.x, 0.0f, kRound.z)));
  }
  if (to && to != from) {
    _route.push_back(front(to, 2.5f));
    _route.push_back(front(to, -2.0f));
  }
  _route.push_back(target);
}

Autoplayer::Walk Autoplayer::Go(const Vector3& target, float reach) {
  if (glm::length(target - _routeTarget) > 0.75f) Plan(target);
  if (_blocked >= 3 && !_retracing && _trail.size() >= 2) {
    // Stuck on the way: back the way it came (its own footsteps) until it can see the
    // target with nothing in between, then straight there.
    _route.clear();
    _routeNext = 0;
    for (size_t k = _trail.size(); k-- > 0;) {
      _route.push_back(_trail[k]);
      if (Clear(_trail[k], target)) break;
    }
    _route.push_back(target);
    _retracing = true;
    _blocked = 0;
    engine::Log::Info("autoplay: blocked, going back the way it came");
  }
  if (_blocked > (_retracing ? 5 : 3)) {
    Hold(KeyCode::W, false);
    return Walk::Failed;
  }
  while (_routeNext + 1 < _route.size() && Flat(_route[_routeNext], Me()) < 0.8f) ++_routeNext;
  const bool last = _routeNext + 1 >= _route.size();
  if (WalkTo(last ? target : _route[_routeNext], last ? reach : 0.8f) && last) {
    Hold(KeyCode::W, false);
    return Walk::Arrived;
  }
  return Walk::Walking;
}

bool Autoplayer::Wanted(Item& item) const {
  if (item.isFreeze || item.inInventory || item.shopItem || !item.gameObject()->activeInHierarchy()) return false;
  if (Contains(_givenUp, &item)) return false;
  if (Grabber* g = Grabber::instance; g && g->currentKeepItem.Get() == &item) return false;
  if (IsCoal(item)) {
    // For the firebox while the tank has room; else, lying off the train, to put by.
    const Train* t = Train::instance;
    if (!t) return false;
    if (t->currentFuel + item.fuelValue <= t->config.maxFuel + 5.0f) return true;
    return !OnTrain(item.transform()->position()) && CoalOnTrain() < kStashMost;
  }
  if (IsPocketed(item) || IsGold(item) || IsAmmo(item)) return true;
  if (IsGun(item)) {
    const Type kind = item.itemType;
    for (auto& s : Inventory::instance ? Inventory::instance->slots : std::vector<engine::Ref<InventorySlot>>{})
      if (s && s->itemType() == kind) return false;
    return true;
  }
  return false;
}

Item* Autoplayer::NextLoot() const {
  Train* train = Train::instance;
  const Vector3 cab = train->transform()->TransformPoint(kDoorway);
  const Vector3 me = Me();
  Item* best = nullptr;
  float bestD = 1e9f;
  for (Item* i : engine::FindObjectsOfType<Item>()) {
    const Vector3 p = i->transform()->position();
    // Out of fuel and nothing near: on foot along the line for coal, as far as it takes.
    const float reach = train->currentFuel <= 0.0f && IsCoal(*i) ? 260.0f : kLootReach;
    if (Flat(p, cab) > reach || !Wanted(*i)) continue;
    // What it can walk up to: the ground, a building's ground floor, the train's floor.
    const Vector3 local = train->transform()->InverseTransformPoint(p);
    const bool onTrain = std::abs(local.x) < 1.8f && local.y > 0.8f && local.y < 3.5f;
    Building* b = BuildingHolding(p);
    const float ground = b ? b->transform()->position().y : train->transform()->position().y;
    if (!onTrain && p.y - ground > 2.0f) continue;
    if (!onTrain && std::abs(local.x) < 2.2f) continue;  // under or against the train
    const float d = Flat(p, me);
    if (d < bestD) best = i, bestD = d;
  }
  return best;
}

bool Autoplayer::OnTrain(const Vector3& p) const {
  const Vector3 local = Train::instance->transform()->InverseTransformPoint(p);
  return std::abs(local.x) < 1.8f && local.y > 0.8f && local.y < 3.5f && local.z > -16.0f && local.z < 8.0f;
}

int Autoplayer::CoalOnTrain() const {
  int n = 0;
  for (Item* i : engine::FindObjectsOfType<Item>())
    if (i->fuel && !i->isFreeze && OnTrain(i->transform()->position())) ++n;
  return n;
}

Item* Autoplayer::NearestCoalOnTrain() const {
  Train* train = Train::instance;
  Item* best = nullptr;
  float bestD = 1e9f;
  for (Item* i : engine::FindObjectsOfType<Item>()) {
    if (!i->fuel || i->isFreeze || Contains(_givenUp, i)) continue;
    const Vector3 local = train->transform()->InverseTransformPoint(i->transform()->position());
    if (std::abs(local.x) > 1.8f || local.y < 0.8f || local.z < -16.0f || local.z > 8.0f) continue;
    const float d = glm::length(local - kDoorway);
    if (d < bestD) best = i, bestD = d;
  }
  return best;
}

Building* Autoplayer::BuildingAhead() const {
  Train* train = Train::instance;
  const float v = train->currentSpeed;
  const float brake = v * v / (2.0f * kBrake);
  const float cabZ = train->transform()->TransformPoint(kDoorway).z;
  for (Building* b : engine::FindObjectsOfType<Building>()) {
    const Vector3 p = b->transform()->position();
    if (std::abs(p.x) > 30.0f || Contains(_visited, b)) continue;
    const float dz = p.z - cabZ;
    if (dz < brake - 8.0f || dz > brake + 25.0f) continue;
    // Loot it can see lying inside, on the ground floor.
    bool worth = false;
    for (Item* i : engine::FindObjectsOfType<Item>()) {
      const Vector3 ip = i->transform()->position();
      if (std::abs(ip.z - p.z) > 12.0f || std::abs(ip.x - p.x) > 12.0f) continue;
      if (BuildingHolding(ip) == b && ip.y - p.y < 2.0f && const_cast<Autoplayer*>(this)->Wanted(*i)) worth = true;
    }
    if (worth) return b;
  }
  return nullptr;
}

Shop* Autoplayer::ShopNear(float reach) const {
  for (Shop* s : Shop::All())
    if (Flat(s->transform()->position(), Me()) < reach) return s;
  return nullptr;
}

SellZone* Autoplayer::SellBinNear(float reach) const {
  for (SellZone* z : engine::FindObjectsOfType<SellZone>())
    if (!z->sellOnlyEnemy && Flat(z->transform()->position(), Me()) < reach) return z;
  return nullptr;
}

InventorySlot* Autoplayer::SlotOf(bool (*what)(const Item&)) const {
  Inventory* inv = Inventory::instance;
  if (!inv) return nullptr;
  for (auto& s : inv->slots) {
    if (!s) continue;
    for (auto& i : s->items)
      if (i && what(*i.Get())) return s.Get();
    if (s->handItem && what(*s->handItem.Get())) return s.Get();
  }
  return nullptr;
}

int Autoplayer::SlotNumber(const InventorySlot* slot) const {
  Inventory* inv = Inventory::instance;
  if (!inv) return 0;
  for (size_t n = 0; n < inv->slots.size(); ++n)
    if (inv->slots[n].Get() == slot) return static_cast<int>(n) + 1;
  return 0;
}

Enemy* Autoplayer::Threat(float range) const {
  Enemy* best = nullptr;
  float bestD = range;
  const Vector3 me = Me();
  for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
    if (e->dead() || !e->gameObject()->activeInHierarchy()) continue;
    const float d = glm::length(e->transform()->position() - me);
    if (d < bestD) best = e, bestD = d;
  }
  return best;
}

bool Autoplayer::Fight() {
  Grabber* g = Grabber::instance;
  Inventory* inv = Inventory::instance;
  if (!g || !inv) return false;
  Enemy* enemy = Threat(_settings.fightRange);
  if (!enemy) {
    _enemy = nullptr;
    Sidestep(false);
    return false;
  }
  InventorySlot* slot = SlotOf(IsGun);
  if (!slot) return false;
  // In the seat the slot bar is put away and the hands are on the controls, as a player's:
  // no gun to hand. It drives on (what chases it falls behind) and shoots once on its feet.
  Train* train = Train::instance;
  if (train && train->controll()) return false;
  if (g->currentKeepItem) {
    // Carrying something: put it down when the enemy comes close, and fight.
    if (glm::length(enemy->transform()->position() - Me()) > 12.0f) return false;
    Press(KeyCode::E);
    return true;
  }
  if (_enemy.Get() != enemy) {
    _enemy = enemy;
    engine::Log::Info("autoplay: fighting: " + enemy->gameObject()->name + " " +
                      Int(glm::length(enemy->transform()->position() - Me())) + " units off");
  }
  if (!slot->selected() || !slot->handItem) {
    if (const int n = SlotNumber(slot); n >= 1 && n <= 9) Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + n - 1), 0.3f);
    return true;
  }
  auto* gun = dynamic_cast<Gun*>(slot->handItem.Get());
  if (!gun) return true;
  if (gun->magazine() <= 0) {
    Sidestep(false);
    if (gun->bullets() > 0) Press(KeyCode::R, 0.5f);
    return gun->bullets() > 0;
  }
  const Vector3 chest = enemy->transform()->position() + Vector3(0.0f, 1.1f, 0.0f);
  const bool aimed = Aim(chest, 2.5f, true);
  // The crosshair passes over the enemy to something that can be taken or bought behind it
  // (a shop's display, loot on a table): E would take or buy that. A step back and aside
  // clears the line.
  const bool clear = g->interactionMode == Grabber::InteractionMode::Attack;
  Sidestep(aimed && !clear);
  if (aimed && clear) {
    // A press counts once, in the frame it goes down (it is held a few frames).
    const bool wasDown = _pressed == KeyCode::E;
    Press(KeyCode::E, 0.25f);
    if (!wasDown && _pressed == KeyCode::E) ++_shots;
  }
  return true;
}

void Autoplayer::Sidestep(bool on) {
  if (on == _sidestepping) return;
  _sidestepping = on;
  Hold(KeyCode::S, on);
  Hold(KeyCode::D, on);
}

void Autoplayer::NextErrand(const std::string& why) {
  Hold(KeyCode::W, false);
  Player* player = Player::instance;
  Train* train = Train::instance;
  // After dark, or with the light nearly gone, nothing on foot but the way back to the cab
  // (and the coal on the train, when the tank runs low).
  // (A platform's shop is worth the risk: gold sold and coal bought take a minute.)
  if (LateInTheDay() && !(ShopNear(40.0f) && _footTime < 90.0f && train->currentFuel < 0.6f * train->config.maxFuel)) {
    Item* coal = NearestCoalOnTrain();
    // At dusk the tank is filled for the night from what lies on the train (a night needs
    // most of a tank); by night only a low tank is worth the walk.
    const bool room = train->currentFuel + (coal ? coal->fuelValue : 0.0f) <= train->config.maxFuel + 5.0f;
    if (coal && room && (!WorldTime::isNight || train->currentFuel < 0.5f * train->config.maxFuel)) {
      _target = coal;
      Enter(Phase::Looting, why + "; going for the coal on the train");
      return;
    }
    Enter(Phase::Boarding, why + "; dark soon, walking to the cab");
    return;
  }
  // A stop at a building is a minute or so: then on, whatever is left.
  Item* loot = _footTime < 80.0f || train->currentFuel <= 0.0f ? NextLoot() : nullptr;
  if (loot) {
    _target = loot;
    Enter(Phase::Looting, why + "; going for the " + ItemName(*loot) + " " + Int(Flat(loot->transform()->position(), Me())) + " units off");
    return;
  }
  if (SellBinNear(40.0f) && SlotOf(IsGold)) {
    _barsHeld = static_cast<int>(SlotOf(IsGold)->items.size());
    Enter(Phase::Selling, why + "; selling gold");
    return;
  }
  if (Shop* shop = ShopNear(40.0f); shop && !Contains(_shopsDone, shop)) {
    const float money = player->money();
    ShopItem* buy = nullptr;
    auto affordable = [&](ShopItem* d, float keep) { return d && money >= static_cast<float>(d->buyPrice) + keep; };
    const bool gun = SlotOf(IsGun);
    const bool revolver = SlotOf([](const Item& i) { return i.itemType == Type::Revolver; });
    // A gun first (with a box of bullets to go with it), then coal for the tank and to put by.
    if (!gun && affordable(shop->revolver.Get(), 15.0f)) buy = shop->revolver.Get();
    else if (revolver && Revolver::globalBullets < 36 && affordable(shop->revolverBullets.Get(), 0.0f))
      buy = shop->revolverBullets.Get();
    else if ((train->currentFuel <= train->config.maxFuel - 25.0f || CoalOnTrain() < kStashMost) &&
             affordable(shop->coal.Get(), 0.0f))
      buy = shop->coal.Get();
    if (buy) {
      _target = buy;
      _fuelBefore = money;
      Enter(Phase::Shopping, why + "; buying " + ShopItem::SoldItemName(*buy->itemTemplate) + " for $" + std::to_string(buy->buyPrice));
      return;
    }
    _shopsDone.push_back(shop);
  }
  Enter(Phase::Boarding, why + "; walking to the cab");
}

bool Autoplayer::LateInTheDay() const {
  const WorldTimeConfig& cycle = WorldTime::instance ? WorldTime::instance->config : WorldTimeConfig{};
  return WorldTime::isNight || cycle.dayDuration - _dayClock < 15.0f;
}

void Autoplayer::BeginFrame() {
  const float dt = engine::Time::unscaledDeltaTime;
  _phaseTime += dt;
  _pressCooldown -= dt;
  _pressAge += dt;
  if (_pressed != KeyCode::None && _pressAge >= 0.08f) {  // a press is held a few frames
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
  if (_phase == Phase::Done) return;
  if (!player->life) {
    ReleaseAll();
    if (!_wasDead) ++_deaths;
    _wasDead = true;
    if (_phase != Phase::Idle) Enter(Phase::Idle, "dead");
    return;
  }
  _wasDead = false;
  // Its footsteps since it last left the cab, a step apart.
  _footTime = train->controll() ? 0.0f : _footTime + dt;
  if (train->controll()) {
    _trail.clear();
  } else if (!train->playerOnTrain) {
    const Vector3 p = Me();
    if (_trail.empty() || Flat(_trail.back(), p) > 1.0f) _trail.push_back(p);
    if (_trail.size() > 400) _trail.erase(_trail.begin(), _trail.begin() + 100);
  }
  if (WorldTime::isNight != _wasNight) {
    _wasNight = WorldTime::isNight;
    _dayClock = 0.0f;
    _toppedUp = false;
    engine::Log::Info(std::string("autoplay: ") + (_wasNight ? "night falls" : "day breaks") + " at " +
                      Int(train->transform()->position().z) + " m, fuel " + Int(train->currentFuel) + ", $" +
                      Int(player->money()));
  }
  _dayClock += engine::Time::deltaTime;

  // The end of the line: the train brakes for the station by itself.
  if (!train->trainControl && _phase != Phase::Station) {
    ReleaseAll();
    Enter(Phase::Station, "the train halts for the station");
  }
  // Something attacking it on foot: shoot it, standing still.
  if (!train->controll() && Fight()) {
    Hold(KeyCode::W, false);
    _routeTarget = Vector3(1e9f);  // walk on afresh once it is over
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
    case Phase::Looting:
      if (LateInTheDay() && !(ShopNear(40.0f) && train->currentFuel < 0.6f * train->config.maxFuel) && !OnTrain(_target ? _target->transform()->position() : Vector3(1e9f))) {
        NextErrand("dark soon");
        break;
      }
      Looting();
      break;
    case Phase::Shopping: Shopping(); break;
    case Phase::Selling: Selling(); break;
    case Phase::Boarding:
      if (train->controll()) {
        Hold(KeyCode::W, false);
        Enter(Phase::Driving, "seated, fuel " + Int(train->currentFuel));
        break;
      }
      ClimbIntoCab();
      if (_phaseTime > 40.0f) {
        _phaseTime = 0.0f;
        _routeTarget = Vector3(1e9f);
        engine::Log::Info("autoplay: boarding: cannot reach the seat, trying again");
      }
      break;
    case Phase::Driving: {
      (void)fraction;
      Driving();
      break;
    }
    case Phase::Stopping:
      Hold(KeyCode::W, false);
      Hold(KeyCode::S, train->currentSpeed > 0.01f);
      if (train->currentSpeed <= 0.01f) {
        Hold(KeyCode::S, false);
        Enter(Phase::StandingUp, "stopped at " + Int(train->transform()->position().z) + " m");
      }
      break;
    case Phase::StandingUp:
      if (!train->controll()) {
        if (Building* b = _stopFor.Get()) {
          _visited.push_back(b);
          ++_buildingsVisited;
          _stopFor = nullptr;
        }
        NextErrand("standing");
      } else {
        Press(KeyCode::Space);
      }
      break;
    case Phase::FetchingCoal:
      _target = _coal;
      _phase = Phase::Looting;
      break;
    case Phase::CarryingCoal: CarryingCoal(); break;
    case Phase::Station: Station(); break;
    case Phase::Done: break;
  }
}

void Autoplayer::Driving() {
  Train* train = Train::instance;
  const bool night = WorldTime::isNight;
  const float cruise = night ? _settings.nightSpeed : _settings.cruiseSpeed;
  Aim(train->transform()->position() + train->transform()->forward() * 50.0f + Vector3(0, 2.0f, 0), 2.0f, true);
  Hold(KeyCode::W, train->currentSpeed < cruise && train->currentFuel > 0.0f);
  if (!train->controll()) {
    Enter(Phase::Boarding, "out of the seat");
    return;
  }
  const float fraction = train->currentFuel / std::max(train->config.maxFuel, 1e-3f);
  // A stop by night is a walk among what chases the train: only with the tank nearly dry.
  if (fraction < (night ? _settings.refuelBelowAtNight : _settings.refuelBelow) && NearestCoalOnTrain()) {
    Enter(Phase::Stopping, "fuel low, stopping for the coal on the train");
    return;
  }
  const WorldTimeConfig& cycle = WorldTime::instance ? WorldTime::instance->config : WorldTimeConfig{};
  const float daylight = cycle.dayDuration - _dayClock;
  // Dusk: the tank filled from the coal on the train, so the night is driven without a stop.
  Item* coal = NearestCoalOnTrain();
  if (!night && !_toppedUp && daylight < _settings.topUpBefore && coal &&
      train->currentFuel + coal->fuelValue <= train->config.maxFuel + 5.0f && train->currentSpeed > 1.0f) {
    _toppedUp = true;
    Enter(Phase::Stopping, "dusk, filling the tank for the night, fuel " + Int(train->currentFuel));
    return;
  }
  // A platform's shop ahead: stop by it to sell and buy.
  const float v = train->currentSpeed;
  const float brake = v * v / (2.0f * kBrake);
  const float cabZ = train->transform()->TransformPoint(kDoorway).z;
  for (Shop* s : Shop::All()) {
    const float dz = s->transform()->position().z - cabZ;
    if (!Contains(_shopsDone, s) && dz > brake - 10.0f && dz < brake + 5.0f && v > 1.0f) {
      Enter(Phase::Stopping, "a shop ahead, fuel " + Int(train->currentFuel) + ", $" + Int(Player::instance->money()));
      return;
    }
  }
  // By day, with light enough left to loot, a building with loot in sight; not while the
  // night's enemies still run after the train at dawn, nor with one in sight close by.
  const bool chased = _dayClock < _settings.dawnGrace || Threat(_settings.chaseRange);
  if (!night && daylight > 40.0f && v > 1.0f && !chased) {
    if (Building* b = BuildingAhead()) {
      _stopFor = b;
      Enter(Phase::Stopping, "loot in sight at the " + b->gameObject()->name + ", fuel " + Int(train->currentFuel));
      return;
    }
  }
  if (train->currentFuel <= 0.0f && train->currentSpeed <= 0.01f && _phaseTime > 2.0f) {
    if (NearestCoalOnTrain()) Enter(Phase::Stopping, "out of fuel");
    else Enter(Phase::Idle, "out of fuel and no coal in sight");
  }
}

void Autoplayer::Looting() {
  Train* train = Train::instance;
  Item* item = _target.Get();
  Grabber* g = Grabber::instance;
  if (!item || item->inInventory || !item->gameObject()->activeInHierarchy()) {
    ++_looted;
    NextErrand(std::string("took it") + ", $" + Int(Player::instance->money()));
    return;
  }
  if (g && g->currentKeepItem.Get() == item) {
    Hold(KeyCode::W, false);
    _coal = item;
    _fuelBefore = train->currentFuel;
    Enter(Phase::CarryingCoal, "holding the " + ItemName(*item));
    return;
  }
  if (!Wanted(*item) && !(IsCoal(*item) && item == _coal.Get())) {
    NextErrand("no use for the " + ItemName(*item));
    return;
  }
  if (train->controll()) {
    Press(KeyCode::Space);  // out of the seat first
    return;
  }
  const Vector3 at = item->transform()->position();
  const Vector3 local = train->transform()->InverseTransformPoint(at);
  if (!train->playerOnTrain && std::abs(local.x) < 1.8f && local.y > 0.8f) {
    ClimbIntoCab();  // on the train: up through the cab's doorway first
    return;
  }
  const Walk w = Flat(at, Me()) > 1.3f ? Go(at, 1.2f) : Walk::Arrived;
  if (w == Walk::Arrived) {
    Hold(KeyCode::W, false);
    // E grabs coal, collects cash and bonds; Q takes the rest into the slot bar.
    const KeyCode key = IsCoal(*item) || IsPocketed(*item) ? KeyCode::E : KeyCode::Q;
    if (Aim(at, 3.0f, true) && g && g->currentHoverItem.Get() == item) Press(key);
    if (_phaseTime > 8.0f && Flat(at, Me()) < 0.6f) {  // standing on it: a step back to see it
      Hold(KeyCode::S, true);
    } else {
      Hold(KeyCode::S, false);
    }
  }
  if (w == Walk::Failed || _phaseTime > 30.0f) {
    Hold(KeyCode::S, false);
    _givenUp.push_back(item);
    NextErrand("could not reach the " + ItemName(*item));
  }
}

void Autoplayer::Shopping() {
  Train* train = Train::instance;
  Player* player = Player::instance;
  auto* display = static_cast<ShopItem*>(_target.Get());
  if (!display) {
    NextErrand("the display is gone");
    return;
  }
  if (player->money() < _fuelBefore - 0.5f) {
    ++_purchases;
    NextErrand("bought it, $" + Int(player->money()) + " left");
    return;
  }
  if (player->money() < static_cast<float>(display->buyPrice)) {
    NextErrand("cannot pay for it");
    return;
  }
  if (train->controll()) {
    Press(KeyCode::Space);
    return;
  }
  // Stand square in front of the display (the counter faces the line), so that its
  // neighbours on the counter do not stand in the way of the look.
  const Vector3 at = display->transform()->position();
  const Vector3 front = at + Vector3(at.x > train->transform()->position().x ? -1.0f : 1.0f, 0.0f, 0.0f);
  const Walk w = Flat(front, Me()) > 0.3f ? Go(front, 0.25f) : Walk::Arrived;
  if (w == Walk::Arrived) {
    Hold(KeyCode::W, false);
    Grabber* g = Grabber::instance;
    if (Aim(at, 2.0f, true) && g && g->currentHoverItem.Get() == display) Press(KeyCode::E);
  }
  if (w == Walk::Failed || _phaseTime > 30.0f) {
    if (Shop* s = ShopNear(60.0f)) _shopsDone.push_back(s);
    NextErrand("could not reach the counter");
  }
}

void Autoplayer::Selling() {
  InventorySlot* slot = SlotOf(IsGold);
  SellZone* bin = SellBinNear(60.0f);
  // Each bar that left the slot bar went into the bin (or will be picked up again).
  const int bars = slot ? static_cast<int>(slot->items.size()) : 0;
  if (_phaseTime > 0.0f && bars < _barsHeld) _sold += _barsHeld - bars;
  _barsHeld = bars;
  if (!slot || !bin) {
    NextErrand("sold, $" + Int(Player::instance->money()));
    return;
  }
  if (Train::instance->controll()) {
    Press(KeyCode::Space);
    return;
  }
  if (!slot->selected() || !slot->handItem) {
    if (const int n = SlotNumber(slot); n >= 1 && n <= 9) Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + n - 1));
    return;
  }
  // Up to the bin from the line's side, then the bar dropped into it with Q.
  const Vector3 at = bin->transform()->position();
  const Vector3 stand = at + Vector3(at.x > Train::instance->transform()->position().x ? -1.6f : 1.6f, 0.0f, 0.0f);
  const Walk w = Flat(stand, Me()) > 0.4f ? Go(stand, 0.35f) : Walk::Arrived;
  if (w == Walk::Arrived) {
    Hold(KeyCode::W, false);
    if (Aim(at + Vector3(0.0f, 0.6f, 0.0f), 3.0f, true)) Press(KeyCode::Q, 1.0f);
  }
  if (w == Walk::Failed || _phaseTime > 40.0f) {
    if (Shop* s = ShopNear(60.0f)) _shopsDone.push_back(s);
    Enter(Phase::Boarding, "could not reach the bin; walking to the cab");
  }
}

void Autoplayer::ClimbIntoCab() {
  Train* train = Train::instance;
  const Vector3 seat = PositionOf<TrainControlZone>();
  const Vector3 door = train->transform()->TransformPoint(kDoorway + Vector3(0.3f, 0, 0));
  const Vector3 p = Me();
  if (!train->playerOnTrain && Flat(seat, p) > 2.6f && Flat(door, p) > 1.0f) {
    // To the doorway beside the seat by the way out of wherever it is.
    if (Go(door, 0.5f) == Walk::Failed) _routeTarget = Vector3(1e9f);
    return;
  }
  WalkTo(seat, 0.3f);
  // The cab floor stands above the ground: hop up through the doorway when near it.
  if (Flat(seat, p) < 2.6f && p.y < seat.y - 0.3f) Press(KeyCode::Space);
}

void Autoplayer::CarryingCoal() {
  Train* train = Train::instance;
  Item* coal = _coal.Get();
  if (!coal || train->currentFuel > _fuelBefore + 0.01f) {
    Hold(KeyCode::W, false);
    ++_refuels;
    NextErrand("coal in the firebox, fuel " + Int(train->currentFuel));
    return;
  }
  Grabber* g = Grabber::instance;
  if (g && g->currentKeepItem.Get() != coal) {
    _target = coal;
    Enter(Phase::Looting, "dropped the coal");
    return;
  }
  const bool burn = train->currentFuel + coal->fuelValue <= train->config.maxFuel + 5.0f;
  if (train->controll()) {
    // Hopped in by the seat: stand up, the firebox is a step away. To put the lump by,
    // first turn it away from the firebox door.
    if (burn || Aim(train->transform()->TransformPoint(kStash), 10.0f, false)) Press(KeyCode::Space);
  } else if (!train->playerOnTrain) {
    ClimbIntoCab();
  } else if (burn) {
    // Into the firebox: the lump is held a step ahead of the eye, so look at the door.
    // It stands a step behind the door, the lump's reach from it (nearer, the lump would
    // be pushed aside by the boiler's back plate), and looks in.
    const Vector3 fire = PositionOf<TrainFuelZone>();
    const Vector3 local = train->transform()->InverseTransformPoint(fire);
    const Vector3 stand = train->transform()->TransformPoint(Vector3(local.x + 0.2f, local.y, local.z - 1.5f));
    // Six seconds from there; then, if the lump has not gone in, six walking at the door.
    const bool fromStand = std::fmod(_phaseTime, 12.0f) < 6.0f;
    if (fromStand && Flat(stand, Me()) > 0.35f) {
      WalkTo(stand, 0.3f);
    } else if (fromStand) {
      Hold(KeyCode::W, false);
      Aim(fire, 3.0f, true);
    } else {
      Hold(KeyCode::W, Aim(fire, 8.0f, true) && Flat(fire, Me()) > 0.6f);
    }
  } else {
    // The tank is full: put it down at the foot of the bunker for later.
    const Vector3 stash = train->transform()->TransformPoint(kStash);
    const bool facing = Aim(stash, 4.0f, true);
    const float d = Flat(stash, Me());
    Hold(KeyCode::W, facing && d > 1.5f);
    if (facing && d <= 1.7f) {
      Press(KeyCode::E);
      if (_pressed == KeyCode::E) {
        Hold(KeyCode::W, false);
        ++_stashed;
        NextErrand("coal put by for later, fuel " + Int(train->currentFuel));
        return;
      }
    }
  }
  if (_phaseTime > 45.0f) {
    Press(KeyCode::E);  // put it down and go on
    _givenUp.push_back(coal);
    Enter(Phase::Boarding, "could not reach the firebox");
  }
}

void Autoplayer::Station() {
  Train* train = Train::instance;
  WorldGenerator* world = WorldGenerator::instance;
  engine::GameObject* zoneObject = world ? world->endZone.Get() : nullptr;
  EndZone* zone = zoneObject ? zoneObject->GetComponent<EndZone>() : nullptr;
  if (!zone) return;
  if (zone->gameCompleteEnter) {
    ReleaseAll();
    Enter(Phase::Done, "the run is complete at " + Int(train->transform()->position().z) + " m, $" +
                           Int(Player::instance->money()));
    return;
  }
  if (train->currentSpeed > 0.01f) {
    Hold(KeyCode::W, false);
    return;
  }
  if (train->controll()) {
    Press(KeyCode::Space);
    return;
  }
  const Vector3 hall = zoneObject->transform()->position();
  // Beside the doors, clear of their swing, until they open; then through them.
  const Vector3 wait = hall + Vector3(4.8f, 0.0f, -12.0f);
  const Vector3 inside = hall + Vector3(1.2f, 0.0f, 5.0f);
  if (!zone->doorsOpened) {
    if (Go(wait, 0.6f) == Walk::Failed) _routeTarget = Vector3(1e9f);
    if (Flat(wait, Me()) < 0.7f) Aim(hall + Vector3(0, 1.5f, -6.0f), 5.0f, true);
  } else {
    if (_route.empty() || glm::length(_routeTarget - inside) > 0.75f) {
      Plan(inside);
      _route.insert(_route.begin(), hall + Vector3(1.2f, 0.0f, -9.0f));
      engine::Log::Info("autoplay: station: the doors are open, walking in");
    }
    if (Go(inside, 0.5f) == Walk::Failed) _routeTarget = Vector3(1e9f);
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
                      {"advertsClosed", _advertsClosed}, {"looted", _looted}, {"purchases", _purchases},
                      {"sold", _sold}, {"shots", _shots}, {"buildingsVisited", _buildingsVisited},
                      {"deaths", _deaths}, {"stashed", _stashed}, {"last", _last}};
}

}  // namespace game
