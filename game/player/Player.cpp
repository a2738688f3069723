/*
 * Runs the player's vitals and wallet and mirrors them on the HUD. Damage enters through Damage,
 * which hands over to Death at zero health, while Update handles the gradual side: the slow heal,
 * regeneration and the distance reached. Death and Revive are a pair: the first stops game time
 * and opens the panel, the second undoes both and refills health. Each label, bar and panel is
 * optional, so the values stay correct without a HUD.
 */
#include "game/player/Player.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/FieldTable.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioManager.h"
#include "game/player/Controller.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/Train.h"

namespace game {
namespace {
// The pointer is freed on death and locked on revive only in desktop mode.
bool DesktopMode() { return !Controller::instance || Controller::instance->config.isPC; }
}  // namespace

engine::Vector3 Player::position() const { return transform()->position(); }

std::string Player::MoneyText(float money) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the written range.
  auto r = std::to_chars(buf, buf + sizeof buf, money);  // shortest form that reads back the same
  return "$" + std::string(buf, r.ptr);
}

std::string Player::BondsText(int bonds) { return "Bonds: " + std::to_string(bonds); }

void Player::SetMoney(float value) {
  _money = value;
  UpdateMoney();
}

void Player::UpdateMoney() {
  if (auto* t = moneyText.Get()) t->text = MoneyText(_money);
}

void Player::UpdateBonds() {
  if (auto* t = bondsText.Get()) t->text = BondsText(_bonds);
}

// Memory and label change before the store is written, so a false result still leaves the new
// count in use for this run.
bool Player::SetBonds(int value) {
  _bonds = value;
  UpdateBonds();
  engine::KeyValueStore::SetInt(kBondsKey, value);
  // A bond is real progress: keep it even if the power goes a moment later.
  return engine::KeyValueStore::Flush();
}

void Player::UpdateHealthBar() {
  if (auto* bar = healthBar.Get()) bar->SetFillAmount(health / config.health);
}

void Player::Damage(float damage) {
  onDamaged.Raise(damage);
  health -= damage;
  if (health <= 0.0f) Death();
  else if (AudioManager::Instance) AudioManager::Instance->PlayPlayerHurt();  // a dying blow has the death sting
  // Runs after Death has set health to 0, so an overkill blow draws an empty bar and not a
  // negative fill.
  UpdateHealthBar();
}

void Player::Death() {
  health = 0.0f;
  life = false;
  engine::Time::timeScale = 0.0f;
  if (auto* panel = deathPanel.Get()) panel->SetActive(true);
  if (auto* score = scoreText.Get())
    score->text = "Score: " + std::to_string(static_cast<int>(GetMaxPlayerPos())) + " m";
  if (DesktopMode()) {
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::Cursor::visible = true;
  }
  if (AudioManager::Instance) AudioManager::Instance->PlayPlayerDeath();
}

void Player::Heal(float healthValue) {
  health = std::min(health + healthValue, config.health);
  UpdateHealthBar();
}

// A second dose adds time, not strength: with a healTime of 10 s, two doses taken together run for
// 20 s at the same rate.
void Player::SnakeOilHeal() {
  slowHeal = true;
  currentSlowHealTime += healConfig.healSnakeOil.healTime;
}

// A slow heal left from before death ends in the next Update, because health is full again, unless
// new damage comes first.
void Player::Revive() {
  life = true;
  health = config.health;
  engine::Time::timeScale = 1.0f;
  if (auto* panel = deathPanel.Get()) panel->SetActive(false);
  if (DesktopMode()) {
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    engine::Cursor::visible = false;
  }
  UpdateHealthBar();
}

// Converts world units to metres: 500 units at a meterLength of 2 give 250. Without a train one
// unit counts as one metre.
float Player::GetMaxPlayerPos() const {
  const float meter = Train::instance ? Train::instance->config.meterLength : 1.0f;
  return maxPlayerZ / meter;
}

void Player::Awake() {
  instance = this;
  // Reads instance instead of capturing this, so the dump follows the Player that woke last.
  engine::StateDump::Register("player", [](nlohmann::json& j) {
    Player* p = instance;
    if (!p) return;
    const engine::Vector3 pos = p->position();
    j["position"] = {pos.x, pos.y, pos.z};
    const engine::Vector3 v = p->GetComponent<engine::RigidBody>() ? p->GetComponent<engine::RigidBody>()->velocity() : engine::Vector3(0.0f);
    j["velocity"] = {v.x, v.y, v.z};
    j["health"] = p->health;
    j["life"] = p->life;
    j["money"] = p->_money;
    j["bonds"] = p->_bonds;
    j["maxPlayerZ"] = p->maxPlayerZ;
    j["slowHeal"] = p->slowHeal;
    j["currentSlowHealTime"] = p->currentSlowHealTime;
    j["config"] = engine::WriteRecord(p->config);
  });
}

void Player::Start() {
  health = config.health;
  _bonds = engine::KeyValueStore::GetInt(kBondsKey, 0);  // loaded, not saved back
  UpdateHealthBar();
  UpdateMoney();
  UpdateBonds();
}

void Player::Update() {
  const float dt = engine::Time::deltaTime;
  if (slowHeal) {
    currentSlowHealTime -= dt;
    if (currentSlowHealTime <= 0.0f || health >= config.health) {
      currentSlowHealTime = 0.0f;
      slowHeal = false;
    }
  }
  // Regeneration can overshoot within a frame, say from 99.99 to 100.01; the next Update trims it
  // in the branch below.
  if (life && health < config.health) {
    health += config.regenerationPerSecond * dt;
    if (slowHeal) health += healConfig.healSnakeOil.healValue * dt / healConfig.healSnakeOil.healTime;
    UpdateHealthBar();
  } else if (health > config.health) {
    health = config.health;
  }
  const float z = position().z;
  if (z > maxPlayerZ) maxPlayerZ = z;
  const int d = static_cast<int>(z);
  // Truncation turns both 100.2 and 100.7 into 100, so comparing with the last frame keeps a
  // player who lingers there from sending the event again.
  if (d % 100 == 0 && d != _lastPositionZ) AnalyticsEvents::SendWalk100mEvent(d);
  _lastPositionZ = d;
}

void Player::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  engine::StateDump::Unregister("player");
}

}  // namespace game
