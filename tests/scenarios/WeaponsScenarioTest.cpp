// The revolver played as a player plays it in the weapon yard, from where the run puts
// the player, the mouse turns to the revolver on the table and Q takes it, 2 puts it in the
// hand, Q takes the revolver ammunition into its pool, the mouse aims at the penned
// zombie's head and E fires until it dies, then R reloads. The script is written from the
// scene's own positions (as a player aims by eye) and holds only keys and mouse moves; the
// checks read the dumps it writes. And the auto turret in the main run: bought at the stand
// beside the first general store, carried off on the grabber, put down, and left to shoot
// the night's enemies while the player stands by it empty-handed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyPart.h"
#include "game/items/Gun.h"
#include "game/items/Item.h"
#include "game/items/Revolver.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "engine/core/Random.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Vector3;
using nlohmann::json;

// An input script whose times count from now: the scripts' times count from the start of
// the run, and the scene was set up after it.
struct TimedScript {
  double t0 = engine::Time::unscaledTimeAsDouble;
  std::ostringstream text;
  TimedScript() {
    text.precision(3);
    text << std::fixed;
  }
  std::ostringstream& at(double seconds) {
    text << "at " << t0 + seconds << " ";
    return text;
  }
};

json Dump(const testing_support::TempDir& dir, const std::string& name) {
  std::ifstream in(dir.File(name));
  if (!in) return json();
  return json::parse(in);
}

// The mouse move that turns the view from (yaw, pitch) to look from `eye` at `p`, and the
// new angles.
std::string Aim(const Vector3& eye, const Vector3& p, float& yaw, float& pitch, float sens) {
  const Vector3 d = p - eye;
  const float toYaw = std::atan2(d.x, d.z) * 57.29578f;
  const float toPitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
  std::ostringstream s;
  s.precision(6);
  s << std::fixed << "mouse " << (toYaw - yaw) / sens << " " << -(toPitch - pitch) / sens;
  yaw = toYaw;
  pitch = toPitch;
  return s.str();
}

TEST(WeaponsScenario, TheRevolverTakenLoadedAndEmptiedIntoAZombiesHead) {
  const bool wasNight = game::WorldTime::isNight;
  game::Revolver::globalBullets = 0;
  testing_support::TestEngine t;
  content::Register();
  ASSERT_TRUE(engine::Templates::Has("Revolver Bullets")) << "the ammunition boxes come with the shops";
  ASSERT_TRUE(t.engine().LoadSceneNow("WeaponYard"));
  t.Frames(30, 0.02);  // things settle on the table
  game::WorldTime::isNight = false;

  auto find = [](game::Item::ItemType type) -> game::Item* {
    for (game::Item* i : engine::FindObjectsOfType<game::Item>())
      if (i->itemType == type) return i;
    return nullptr;
  };
  game::Item* revolver = find(game::Item::ItemType::Revolver);
  game::Item* box = find(game::Item::ItemType::RevolverBullets);
  game::Enemy* zombie = engine::FindObjectOfType<game::Enemy>();
  ASSERT_TRUE(revolver && box && zombie);
  game::EnemyPart* head = zombie->head.Get();
  ASSERT_NE(head, nullptr);
  const Vector3 headAt = head->transform()->TransformPoint(head->GetComponent<engine::SphereCollider>()->center);
  game::Controller* c = game::Controller::instance;
  const Vector3 eye = c->cam->position();
  const float sens = c->config.defaultSens;
  float yaw = c->yRotation, pitch = c->xRotation;

  const std::string dir = t.dir().path();
  TimedScript script;
  auto at = [&script](double seconds) -> std::ostringstream& { return script.at(seconds); };
  at(0.2) << Aim(eye, revolver->transform()->position(), yaw, pitch, sens) << "\n";
  at(0.5) << "dump " << dir << "/hover_revolver.json\n";
  at(0.6) << "press Q\n";
  at(0.8) << "press 2\n";
  at(1.0) << Aim(eye, box->transform()->position(), yaw, pitch, sens) << "\n";
  at(1.3) << "dump " << dir << "/hover_box.json\n";
  at(1.4) << "press Q\n";
  at(1.7) << Aim(eye, headAt, yaw, pitch, sens) << "\n";
  at(2.0) << "dump " << dir << "/aimed.json\n";
  // Six presses of fire, each half a second apart (the revolver's delay is shorter), a dump
  // after each.
  const int presses = 6;
  for (int i = 0; i < presses; ++i) {
    at(2.1 + 0.5 * i) << "press E\n";
    at(2.3 + 0.5 * i) << "dump " << dir << "/shot" << i + 1 << ".json\n";
  }
  const double reloadAt = 2.1 + 0.5 * presses + 0.2;
  at(reloadAt) << "press R\n";
  at(reloadAt + 0.3) << "dump " << dir << "/reloading.json\n";
  at(reloadAt + 3.0) << "dump " << dir << "/reloaded.json\n";
  t.engine().AddModule(engine::ScriptedInput::FromText(script.text.str(), "weapons scenario"));
  t.Seconds(reloadAt + 3.3, 0.02);

  const json hover = Dump(t.dir(), "hover_revolver.json");
  ASSERT_TRUE(hover.is_object());
  EXPECT_EQ(hover["grabber"]["hover"], revolver->gameObject()->name);
  const json boxHover = Dump(t.dir(), "hover_box.json");
  EXPECT_EQ(boxHover["weapons"]["hand"]["type"], "Revolver") << "the revolver is in the hand";
  EXPECT_EQ(boxHover["weapons"]["hand"]["magazineBullets"], 6) << "a full magazine from its first activation";
  const json aimed = Dump(t.dir(), "aimed.json");
  const int pool = aimed["weapons"]["pools"]["revolver"];
  EXPECT_GT(pool, 0) << "the box went into the revolver's pool";
  EXPECT_EQ(aimed["grabber"]["interactionMode"], "Attack");

  // The rules: each head shot deals the falloff damage at its distance times the head factor.
  const game::GunConfig::GunData& data = content::RegisteredConfigs().guns.revolver;
  const float factor = content::RegisteredConfigs().enemies.headShotDamageMultiplier;
  const float distance = glm::length(headAt - eye);
  const float health = float(aimed["enemies"][0]["health"]);
  const int needed = static_cast<int>(std::ceil(health / (game::Gun::DamageAt(data, distance) * factor)));
  ASSERT_LE(needed, presses) << "the magazine holds enough";
  int killedAfter = 0;
  float last = health;
  for (int i = 1; i <= presses; ++i) {
    const json d = Dump(t.dir(), "shot" + std::to_string(i) + ".json");
    ASSERT_TRUE(d.is_object()) << i;
    EXPECT_EQ(d["weapons"]["hand"]["shots"], i) << "one shot per press";
    EXPECT_EQ(d["weapons"]["hand"]["magazineBullets"], 6 - i);
    const bool alive = !d["enemies"].empty() && d["enemies"][0]["health"] > 0;
    if (alive) {
      const float now = d["enemies"][0]["health"];
      EXPECT_NEAR(last - now, game::Gun::DamageAt(data, distance) * factor, 0.5f) << "shot " << i << " was a head shot";
      last = now;
    } else if (!killedAfter) {
      killedAfter = i;
    }
  }
  EXPECT_EQ(killedAfter, needed) << "dead after exactly the shots the rules give";

  const json reloading = Dump(t.dir(), "reloading.json");
  EXPECT_EQ(reloading["weapons"]["hand"]["lockShoot"], true);
  const json reloaded = Dump(t.dir(), "reloaded.json");
  EXPECT_EQ(reloaded["weapons"]["hand"]["lockShoot"], false);
  const int gap = 6 - (6 - presses);
  EXPECT_EQ(reloaded["weapons"]["hand"]["magazineBullets"], std::min(6, (6 - presses) + pool));
  EXPECT_EQ(reloaded["weapons"]["pools"]["revolver"], pool - std::min(gap, pool));
  game::WorldTime::isNight = wasNight;
  game::Revolver::globalBullets = 0;
}

TEST(WeaponsScenario, TheTurretBoughtAtTheStoreCarriedPutDownAndShootingAtNight) {
  testing_support::TestEngine t;
  content::Register();
  engine::Random::InitState(5);
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Frames(5, 0.02);
  game::Player* player = game::Player::instance;
  game::Controller* c = game::Controller::instance;
  ASSERT_TRUE(player && c);
  const int price = content::RegisteredConfigs().turret.price;
  // Set-up: the player has saved up for it (selling and collecting are played elsewhere).
  player->SetMoney(float(price) + 30.0f);

  game::Item* display = nullptr;
  for (game::Item* i : engine::FindObjectsOfType<game::Item>())
    if (i->gameObject()->name == "Auto Turret Display") display = i;
  ASSERT_NE(display, nullptr) << "the first general store has the turret's stand";
  // Where the player will stand: a step in front of the stand, on the customer's side.
  const Vector3 spawnAt = display->transform()->position();
  const Vector3 stand = spawnAt + Vector3(-1.1f, 0.03f, 0.0f);
  const Vector3 eye = stand + (c->cam->position() - player->position());
  const Vector3 model = display->transform()->TransformPoint({1.05f, 0.9f, 0.0f});
  const float sens = c->config.defaultSens;
  float yaw = c->yRotation, pitch = c->xRotation;

  const std::string dir = t.dir().path();
  TimedScript script;
  auto at = [&script](double seconds) -> std::ostringstream& { return script.at(seconds); };
  at(0.1) << "teleport " << stand.x << " " << stand.y << " " << stand.z << "\n";
  at(0.5) << Aim(eye, model, yaw, pitch, sens) << "\n";
  at(0.8) << "dump " << dir << "/stand.json\n";
  at(0.9) << "press E\n";  // buy: the turret appears on the ground before the stand
  at(2.0) << "dump " << dir << "/bought.json\n";
  at(2.1) << Aim(eye, spawnAt + Vector3(0, 0.5f, 0), yaw, pitch, sens) << "\n";
  at(2.4) << "dump " << dir << "/turret_hover.json\n";
  at(2.5) << "press E\n";  // grab it
  // Turn to the open ground along the front of the store and walk there carrying it.
  at(2.8) << Aim(eye, eye + Vector3(0, 0, 10.0f), yaw, pitch, sens) << "\n";
  at(3.0) << "dump " << dir << "/held.json\n";
  at(3.1) << "down W\n";
  at(3.5) << "up W\n";
  // Look down at the ground a stride ahead, where it should stand, and let go.
  at(3.7) << Aim(eye, eye + Vector3(0, -eye.y + stand.y, 1.8f), yaw, pitch, sens) << "\n";
  at(4.3) << "dump " << dir << "/carried.json\n";
  at(4.4) << "press E\n";  // put it down
  at(6.0) << "dump " << dir << "/placed.json\n";
  at(6.1) << "timeofday DefaultNight\n";
  for (int k = 1; k <= 8; ++k) at(6.1 + 5.0 * k) << "dump " << dir << "/night" << k << ".json\n";
  t.engine().AddModule(engine::ScriptedInput::FromText(script.text.str(), "turret scenario"));
  t.Seconds(46.5, 0.02);

  const json standDump = Dump(t.dir(), "stand.json");
  ASSERT_TRUE(standDump.is_object());
  EXPECT_EQ(standDump["grabber"]["hover"], "Auto Turret Display");
  EXPECT_EQ(standDump["grabber"]["interactionMode"], "Buy");
  EXPECT_TRUE(standDump["weapons"]["turrets"].empty()) << "the stand's model is no turret";

  const json bought = Dump(t.dir(), "bought.json");
  ASSERT_EQ(bought["purchases"].size(), 1u);
  EXPECT_EQ(bought["purchases"][0]["item"], "Auto turret");
  EXPECT_EQ(bought["purchases"][0]["price"], price);
  EXPECT_EQ(bought["player"]["money"], 30.0);
  ASSERT_EQ(bought["weapons"]["turrets"].size(), 1u);
  const int startBullets = content::RegisteredConfigs().turret.bullets;
  EXPECT_EQ(bought["weapons"]["turrets"][0]["bullets"], startBullets) << "by day it finds nothing to shoot";

  EXPECT_EQ(Dump(t.dir(), "turret_hover.json")["grabber"]["interactionMode"], "Grab");
  EXPECT_EQ(Dump(t.dir(), "held.json")["grabber"]["held"], "Auto Turret");
  const json carried = Dump(t.dir(), "carried.json"), placed = Dump(t.dir(), "placed.json");
  EXPECT_EQ(carried["grabber"]["held"], "Auto Turret");
  EXPECT_EQ(placed["grabber"]["held"], nullptr);
  ASSERT_EQ(placed["weapons"]["turrets"].size(), 1u);
  const json& p = placed["weapons"]["turrets"][0]["position"];
  const Vector3 put(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  EXPECT_GT(put.z - spawnAt.z, 2.0f) << "carried off, not left where it was bought";
  EXPECT_NEAR(put.y, spawnAt.y, 0.3f) << "standing on the ground";
  const json& h = carried["weapons"]["turrets"][0]["position"];
  EXPECT_LT(glm::length(engine::Vector2(put.x - h[0].get<float>(), put.z - h[2].get<float>())), 0.6f)
      << "set down below where it was held, not flung on by the grab joint's springs";

  // The night: enemies come for the player and the turret beside him shoots them; he holds
  // nothing, so every kill is the turret's.
  int lastBullets = startBullets, shots = 0;
  json last;
  for (int k = 1; k <= 8; ++k) {
    const json n = Dump(t.dir(), "night" + std::to_string(k) + ".json");
    ASSERT_TRUE(n.is_object()) << k;
    ASSERT_EQ(n["weapons"]["turrets"].size(), 1u);
    EXPECT_EQ(n["worldTime"]["isNight"], true);
    const int b = n["weapons"]["turrets"][0]["bullets"];
    EXPECT_LE(b, lastBullets);
    shots += lastBullets - b;
    lastBullets = b;
    last = n;
  }
  EXPECT_GT(shots, 0) << "the turret fired at the night's enemies";
  const int spawned = last["spawner"]["spawned"], alive = last["spawner"]["enemyCount"];
  EXPECT_GT(spawned - alive, 0) << "and killed at least one (spawned " << spawned << ", alive " << alive << ")";
  EXPECT_EQ(last["weapons"]["hand"], nullptr);
}

}  // namespace
