// A whole run from the start to the end of the line, played with the keys and the mouse
// alone: the gold bars on the supply table sold at the bin, a revolver and its ammunition bought
// at the store, the cab boarded, the whole line driven with the tender topped up by script
// (`fuel`), off the train towards the station, the countdown held against the end-zone
// attack with aimed shots, through the open doors and the run complete. No teleport: the
// player starts where every run starts.
//
// The player's hands are an input module: each frame they hold keys and move the mouse for
// the errand in hand, turning the view by mouse motion (at most a quick flick a frame) as a
// player aims by eye at what the world shows: an item on a table, a bin, a display, an
// enemy's body. They read the world and never change it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyPart.h"
#include "game/enemies/EnemySpawner.h"
#include "game/flow/EndZone.h"
#include "game/flow/EndZonePanelProvider.h"
#include "game/items/GunConfig.h"
#include "game/items/Item.h"
#include "game/items/Revolver.h"
#include "game/items/Shop.h"
#include "game/items/ShopItem.h"
#include "game/items/TradeLedger.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"
#include "game/player/InventorySlot.h"
#include "game/player/Player.h"
#include "game/train/Train.h"
#include "game/world/WorldGenerator.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Input;
using engine::KeyCode;
using engine::Time;
using engine::Vector3;
using game::Controller;
using game::Enemy;
using game::Item;
using game::Player;
using game::Train;
using Mode = game::Grabber::InteractionMode;

constexpr float kRad2Deg = 57.29578f;

// Keys and mouse motion fed at the start of each frame, before the game reads them.
class Hands : public engine::EngineModule {
 public:
  const char* Name() const override { return "hands"; }
  engine::FramePlace Place() const override { return engine::FramePlace::Input; }
  void BeginFrame() override {
    for (KeyCode k : _release) Input::FeedKey(k, false);
    _release.clear();
    if (plan) plan();
  }
  void Hold(KeyCode k, bool down) {
    if (_held.count(k) == size_t(down)) return;
    Input::FeedKey(k, down);
    if (down) _held.insert(k);
    else _held.erase(k);
  }
  // Down for this frame, up at the start of the next.
  void Press(KeyCode k) {
    Input::FeedKey(k, true);
    _release.push_back(k);
  }
  std::function<void()> plan;

 private:
  std::set<KeyCode> _held;
  std::vector<KeyCode> _release;
};

float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct EndOfTheLine : ::testing::Test {
  testing_support::TestEngine t;
  Hands* hands = nullptr;
  double dt = 0.05;

  void SetUp() override {
    Input::Reset();
    engine::Random::InitState(21);
    game::Revolver::globalBullets = 0;  // the pools outlive a run
  }
  void TearDown() override {
    game::Revolver::globalBullets = 0;
    Input::Reset();
  }

  // Runs `step` each frame until it says it is done; false after `seconds` of real time.
  bool Do(double seconds, const std::function<bool()>& step) {
    bool done = false;
    hands->plan = [&] { done = step(); };
    const double end = Time::unscaledTimeAsDouble + seconds;
    while (!done && Time::unscaledTimeAsDouble < end) t.Frames(1, dt);
    hands->plan = nullptr;
    return done;
  }
  void Wait(double seconds) {
    Do(seconds, [] { return false; });
  }

  // --- what the player sees ---
  static Controller* Me() { return Controller::instance; }
  static Vector3 Eye() { return Me()->cam->position(); }
  static Vector3 Feet() { return Player::instance->position(); }
  static Item* Hover() { return game::Grabber::instance ? game::Grabber::instance->currentHoverItem.Get() : nullptr; }
  static Mode CurrentMode() { return game::Grabber::instance->interactionMode; }

  // --- what the player does ---
  // Turns the view toward `p`, at most a flick's worth of mouse motion a frame; true once
  // it already points there within `tolerance` degrees (and nothing moves this frame).
  bool Aim(const Vector3& p, float tolerance = 0.4f) {
    const Vector3 d = p - Eye();
    const float yaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * kRad2Deg;
    const float dYaw = DeltaAngle(Me()->yRotation, yaw), dPitch = pitch - Me()->xRotation;
    if (std::abs(dYaw) <= tolerance && std::abs(dPitch) <= tolerance) return true;
    const float sens = Me()->sens, flick = 320.0f;
    const float px = std::clamp(std::round(dYaw / sens), -flick, flick);
    const float py = std::clamp(std::round(-dPitch / sens), -flick, flick);
    Input::FeedMouseMotion(px, py);
    return false;
  }
  // Walks toward `p` on the ground, facing it with a level view; true once within `reach`.
  bool WalkTo(const Vector3& p, float reach = 0.3f) {
    if (Flat(Feet(), p) <= reach) {
      hands->Hold(KeyCode::W, false);
      return true;
    }
    const Vector3 eye = Eye();
    const float yaw = std::atan2(p.x - eye.x, p.z - eye.z) * kRad2Deg;
    Aim(Vector3(p.x, eye.y, p.z), 1.0f);
    hands->Hold(KeyCode::W, std::abs(DeltaAngle(Me()->yRotation, yaw)) < 12.0f);
    return false;
  }
  // Aims at `item` and presses `key` once the crosshair is over it; true once `done`.
  bool Use(Item* item, KeyCode key, const std::function<bool()>& done) {
    if (done()) return true;
    if (!item) return false;
    if (Aim(item->transform()->position(), 1.5f) && Hover() == item) hands->Press(key);
    return false;
  }
  bool WalkPath(std::vector<Vector3> path, double seconds) {
    for (const Vector3& p : path)
      if (!Do(seconds, [&] { return WalkTo(p); })) return false;
    return true;
  }

  // The nearest live item of `type` within `radius` of `near` that lies loose in the world.
  static Item* Loose(Item::ItemType type, const Vector3& near, float radius) {
    Item* best = nullptr;
    float bestD = radius;
    for (Item* i : engine::FindObjectsOfType<Item>())
      if (i->itemType == type && !i->shopItem && !i->inInventory && !i->gameObject()->isDestroying()) {
        const float d = glm::length(i->transform()->position() - near);
        if (d < bestD) best = i, bestD = d;
      }
    return best;
  }
  static Item* Named(const std::string& name, const Vector3& near, float radius) {
    for (Item* i : engine::FindObjectsOfType<Item>())
      if (i->gameObject()->name == name && glm::length(i->transform()->position() - near) < radius) return i;
    return nullptr;
  }
};

// Where an enemy's body is, as the eye sees it: the middle of its body's hit box.
Vector3 BodyOf(Enemy* e) {
  for (auto& part : e->bodyParts)
    if (game::EnemyPart* p = part.Get(); p && p->bodyPart == game::EnemyPart::BodyPart::Body)
      if (auto* box = p->GetComponent<engine::BoxCollider>()) return p->transform()->TransformPoint(box->center);
  return e->transform()->position() + Vector3(0, 1, 0);
}

TEST_F(EndOfTheLine, BuyARevolverDriveTheLineHoldTheStationAndWalkThroughTheDoors) {
  content::Register();
  hands = t.engine().AddModule(std::make_unique<Hands>());
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Frames(2, dt);
  Train* train = Train::instance;
  Player* me = Player::instance;
  auto* world = game::WorldGenerator::instance;
  auto* spawner = game::EnemySpawner::instance;
  ASSERT_TRUE(train && me && world && spawner && game::Grabber::instance && game::Inventory::instance);
  // The line's scattered enemies and the buildings' guards are left out: this run is about
  // the station's attack, which the night spawner makes as authored.
  world->enemyTemplates.clear();
  world->buildingEnemyTemplate = nullptr;
  const int bondsBefore = me->bonds();
  const Vector3 start = Feet();

  // ---- The supply table: each gold bar carried to the bin and sold, its money taken off
  // the tray.
  const float startMoney = me->money();
  const Vector3 bySouthEnd(4.0f, 0.0f, -7.1f), byBin(7.5f, 0.0f, -7.4f), binMiddle(8.8f, 0.75f, -7.4f);
  int sold = 0;
  for (const char* name : {"Gold Bar", "Gold Bar", "Tutorial Gold Bar"}) {
    Item* bar = Named(name, start, 4.0f);
    ASSERT_NE(bar, nullptr) << name;
    const engine::Ref<Item> ref(bar);
    ASSERT_TRUE(Do(4.0, [&] { return WalkTo(bySouthEnd); }));
    ASSERT_TRUE(Do(3.0, [&] { return Use(ref.Get(), KeyCode::E, [&] { return game::Grabber::instance->currentKeepItem.Get() == ref.Get(); }); }))
        << "grab " << name;
    ASSERT_TRUE(Do(6.0, [&] { return WalkTo(byBin); })) << "to the bin";
    ASSERT_TRUE(Do(4.0, [&] { Aim(binMiddle, 1.0f); return !ref; })) << name << " never sold";
    const float before = me->money();
    ASSERT_TRUE(Do(4.0, [&] {
      Item* money = Named("Money", binMiddle, 3.0f);
      return Use(money, KeyCode::E, [&] { return me->money() > before; });
    })) << "the money on the tray";
    ++sold;
  }
  EXPECT_EQ(me->money(), startMoney + 100.0f * sold);

  // ---- The store: a revolver and as many boxes of its ammunition as the money buys, each
  // bought at the counter and picked up where it fell.
  const Vector3 atCounter(9.7f, 0.0f, -9.2f);
  ASSERT_TRUE(WalkPath({byBin + Vector3(-0.2f, 0, -1.8f), atCounter}, 6.0)) << "to the store";
  game::Shop* shop = engine::FindObjectOfType<game::Shop>();
  ASSERT_NE(shop, nullptr);
  auto buy = [&](game::ShopItem* display, Item::ItemType type) {
    const float before = me->money();
    EXPECT_TRUE(Do(3.0, [&] { return Use(display, KeyCode::E, [&] { return me->money() < before; }); })) << display->itemName;
    Wait(1.0);  // it tips off the counter to the customer's feet
    Item* bought = Loose(type, display->transform()->position(), 3.0f);
    EXPECT_NE(bought, nullptr) << display->itemName;
    if (!bought) return;
    const engine::Ref<Item> ref(bought);
    EXPECT_TRUE(Do(3.0, [&] { return Use(ref.Get(), KeyCode::Q, [&] { return !ref || ref->inInventory; }); })) << "take " << display->itemName;
  };
  buy(shop->revolver.Get(), Item::ItemType::Revolver);
  int boxes = 0;
  while (me->money() >= float(shop->revolverBullets->buyPrice) && boxes < 12) {
    buy(shop->revolverBullets.Get(), Item::ItemType::RevolverBullets);
    ++boxes;
  }
  const int pool = game::Revolver::globalBullets;
  EXPECT_EQ(pool, 12 * boxes);
  EXPECT_GE(boxes, 8);
  int revolverSlot = -1;
  const auto& slots = game::Inventory::instance->slots;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && slots[i]->itemType() == Item::ItemType::Revolver) revolverSlot = int(i);
  ASSERT_GE(revolverSlot, 0) << "the revolver is not in the inventory";
  ASSERT_EQ(game::TradeLedger::purchases().size(), size_t(1 + boxes));

  // ---- The cab: round the bin and the table's south end to the start, up through the
  // doorway into the seat.
  ASSERT_TRUE(WalkPath({atCounter + Vector3(-2.3f, 0, 0), Vector3(7.0f, 0, -7.2f), bySouthEnd, start}, 6.0)) << "back to the cab";
  // The whole line takes some 1540 s at full throttle: set off so as to reach the station by
  // day, past the last night on the line (its enemies are left far behind, asleep).
  const double setOff = 110.0;
  ASSERT_LT(Time::unscaledTimeAsDouble, setOff) << "the shopping took too long";
  Do(setOff - Time::unscaledTimeAsDouble, [&] { Aim(Eye() + Vector3(-1, 0, 0)); return false; });
  // Facing the doorway: walk at it and jump up through it a moment later.
  ASSERT_TRUE(Do(3.0, [&] { return Aim(Eye() + Vector3(-1, 0, 0), 1.0f); }));
  const double walkIn = Time::unscaledTimeAsDouble;
  bool jumped = false;
  ASSERT_TRUE(Do(3.0, [&] {
    hands->Hold(KeyCode::W, true);
    if (!jumped && Time::unscaledTimeAsDouble >= walkIn + 0.1) {
      hands->Press(KeyCode::Space);
      jumped = true;
    }
    return train->controll();
  })) << "not seated after walking to the cab: at " << Feet().x << " " << Feet().y << " " << Feet().z;

  // ---- The whole line: W is the throttle; the tender topped up every minute.
  std::ostringstream stoker;
  for (int k = 0; k < 27; ++k) stoker << "at " << Time::unscaledTimeAsDouble + 30.0 + 60.0 * k << " fuel 100\n";
  t.engine().AddModule(engine::ScriptedInput::FromText(stoker.str(), "stoker"));
  float leastFuel = train->currentFuel;
  ASSERT_TRUE(Do(1700.0, [&] {
    hands->Hold(KeyCode::W, true);
    leastFuel = std::min(leastFuel, train->currentFuel);
    return train->transform()->position().z > world->config.endZonePosition - 100.0f && train->currentSpeed == 0.0f;
  })) << "the train never halted at the end of the line";
  EXPECT_GT(leastFuel, 0.0f);
  EXPECT_TRUE(me->life);
  ASSERT_TRUE(world->endZone);
  auto* zone = world->endZone->GetComponent<game::EndZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->timerEnter) << "still seated, more than 40 units out";

  // ---- Off the train, revolver in hand, to a spot with the station at the back.
  hands->Hold(KeyCode::W, false);
  Wait(0.5);
  ASSERT_TRUE(Do(2.0, [&] {
    hands->Press(KeyCode::Space);
    return !train->controll();
  }));
  Wait(0.5);
  Do(1.2, [&] {
    hands->Hold(KeyCode::A, true);
    return false;
  });
  hands->Hold(KeyCode::A, false);
  bool selected = false;
  Do(0.3, [&] {
    if (!selected) hands->Press(KeyCode(int(KeyCode::Alpha1) + revolverSlot));
    selected = true;
    return false;
  });
  auto* gun = dynamic_cast<game::Gun*>(game::Inventory::instance->currentSlot->handItem.Get());
  ASSERT_NE(gun, nullptr) << "the revolver is not in the hand";
  auto* hud = game::EndZonePanelProvider::instance;
  ASSERT_NE(hud, nullptr);

  // Walking towards the doors starts the countdown, with a minute on the clock and the
  // spawner on its end-zone roster.
  const float stationZ = world->endZone->transform()->position().z;
  const Vector3 post(-5.0f, 0.0f, stationZ - 13.0f);
  bool sawStart = false;
  ASSERT_TRUE(Do(20.0, [&] {
    if (zone->timerEnter && !sawStart) {
      sawStart = true;
      EXPECT_FALSE(game::WorldTime::isNight);
      EXPECT_TRUE(hud->timerText->gameObject()->activeSelf());
      EXPECT_EQ(hud->timerText->text, "01:00");
      EXPECT_TRUE(spawner->attackSpawnRate);
      EXPECT_NEAR(Feet().z, stationZ - zone->config.timerZoneDistance, 1.0f);
    }
    return WalkTo(post, 0.5f);
  })) << "to the doors";
  ASSERT_TRUE(zone->timerEnter);

  // ---- The attack: whatever comes, shot at through the crosshair until the doors open.
  std::set<std::string> roster;
  for (const auto& p : spawner->config.endZoneEnemies.enemies) roster.insert(spawner->enemyTemplates[size_t(p.enemyType)]->name);
  std::set<Enemy*> known;
  for (Enemy* e : engine::FindObjectsOfType<Enemy>()) known.insert(e);
  std::vector<std::string> attackers;  // spawned during the countdown
  int deaths = 0;
  Enemy::onDeath.Add(this, [&] { ++deaths; });
  const int spawnedBefore = spawner->spawned;
  engine::Ref<Enemy> target;
  const game::GunConfig::GunData& revolver = gun->data();
  float lowest = me->health;
  auto visible = [&](Enemy* e) {
    const Vector3 eye = Eye(), body = BodyOf(e);
    if (glm::length(body - eye) > revolver.maxDistanceAttack - 1.0f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, glm::normalize(body - eye), hit, revolver.maxDistanceAttack, gun->config.enemyMask,
                                  engine::QueryTriggerInteraction::Ignore))
      return false;
    return hit.collider && hit.collider->GetComponentInParent<Enemy>() == e;
  };
  const bool held = Do(120.0, [&] {
    for (Enemy* e : engine::FindObjectsOfType<Enemy>())
      if (known.insert(e).second && zone->timer) attackers.push_back(e->gameObject()->name);
    lowest = std::min(lowest, me->health);
    if (gun->magazine() == 0 && !gun->locked() && gun->bullets() > 0) hands->Press(KeyCode::R);
    // Chasers first, the nearest of them; otherwise the nearest in sight.
    Enemy* cur = target.Get();
    if (!cur || cur->dead() || !visible(cur)) {
      cur = nullptr;
      float best = 1e9f;
      for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        if (e->dead() || !e->started() || !e->gameObject()->activeInHierarchy() || !visible(e)) continue;
        const float d = Flat(e->transform()->position(), Feet()) - (e->state() == Enemy::State::Idle ? 0.0f : 1000.0f);
        if (d < best) best = d, cur = e;
      }
      target = cur;
    }
    if (cur) {
      const Vector3 body = BodyOf(cur);
      const float tolerance = std::clamp(std::atan(0.18f / glm::length(body - Eye())) * kRad2Deg, 0.1f, 3.0f);
      if (Aim(body, tolerance) && gun->CanAttack() && !gun->waitingForShot() && CurrentMode() == Mode::Attack)
        hands->Press(KeyCode::E);
    } else {
      Aim(Eye() + Vector3(0, 0, -1), 2.0f);  // watch the line
    }
    return zone->doorsOpened || !me->life;
  });
  Enemy::onDeath.RemoveAll(this);
  ASSERT_TRUE(me->life) << "the player fell at the station (health " << lowest << ")";
  ASSERT_TRUE(held);
  EXPECT_FALSE(zone->timer);
  EXPECT_FALSE(spawner->attackSpawnRate);
  EXPECT_GT(spawner->spawned, spawnedBefore + 2) << "the station was hardly attacked";
  ASSERT_FALSE(attackers.empty());
  for (const std::string& name : attackers) EXPECT_TRUE(roster.count(name)) << name << " is not on the end-zone roster";
  EXPECT_GE(deaths, 3) << "hardly anything was fought off";
  EXPECT_GT(gun->shotsFired(), deaths);
  std::cout << "[ scenario ] attackers " << attackers.size() << ", killed " << deaths << ", shots " << gun->shotsFired()
            << ", lowest health " << lowest << ", left in the pool " << gun->bullets() << ", night " << game::WorldTime::isNight
            << " at " << Time::unscaledTimeAsDouble << "\n";

  // ---- The doors are open and the reward paid, on disk and on the HUD.
  EXPECT_EQ(zone->doorsAnim->currentState(), "Open");
  EXPECT_FALSE(zone->gameCompleteEnter) << "still in front of the doors";
  EXPECT_EQ(me->bonds(), bondsBefore + 100);
  EXPECT_EQ(engine::KeyValueStore::GetInt(Player::kBondsKey), bondsBefore + 100);
  EXPECT_EQ(me->bondsText->text, Player::BondsText(bondsBefore + 100));

  // ---- Through the doors into the hall: the run is over.
  ASSERT_TRUE(Do(20.0, [&] { return WalkTo(Vector3(-1.0f, 0.0f, stationZ - 8.0f), 0.4f); }));
  ASSERT_TRUE(Do(15.0, [&] {
    WalkTo(Vector3(-1.0f, 0.0f, stationZ + 6.0f), 0.4f);
    return zone->gameCompleteEnter;
  })) << "never walked through the doors";
  EXPECT_GE(Feet().z, stationZ - zone->config.gameCompleteZoneDistance);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(hud->panelShown());
  EXPECT_EQ(hud->scoreText->text, "Score: 30000");
  EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
