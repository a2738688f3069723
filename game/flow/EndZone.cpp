/*
 * Runs the end of a run as a chain of one-time steps driven by the player's z. Update first tests
 * for the start of the countdown, then for completion, then counts down. When the time is up, the
 * OpenDoors routine takes over across several frames and finally sets doorsOpened, without which
 * completion cannot happen. The timer and score labels belong to a separate panel provider and are
 * looked up at each use, so the steps still run when it is absent.
 */
#include "game/flow/EndZone.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/core/MathExtra.h"
#include "game/flow/EndZonePanelProvider.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "game/train/Train.h"

namespace game {
using engine::Time;

namespace {
engine::ui::Label* TimerLabel() {
  return EndZonePanelProvider::instance ? EndZonePanelProvider::instance->timerText.Get() : nullptr;
}
engine::ui::Label* ScoreLabel() {
  return EndZonePanelProvider::instance ? EndZonePanelProvider::instance->scoreText.Get() : nullptr;
}
// The hook is empty while no spawner is alive, and calling an empty std::function would throw.
void SpawnerAttack(bool on) {
  if (EndZone::setActiveAttackSpawnRate) EndZone::setActiveAttackSpawnRate(on);
}
}  // namespace

std::string EndZone::ScoreText(float metres) {
  char buf[32];
  // 1234.5 gives "Score: 1234.5", while 100000 gives "Score: 1e+05" because that form is shorter.
  // The result has no terminating zero, so the string is built from the end pointer.
  auto r = std::to_chars(buf, buf + sizeof buf, metres);  // shortest form that reads back the same
  return "Score: " + std::string(buf, r.ptr);
}

void EndZone::Awake() {
  // The train and the end zone read one authored record.
  if (Train::instance) config = Train::instance->endZoneConfig;
  engine::StateDump::Register("endZone", [this](nlohmann::json& j) {
    auto* t = TimerLabel();
    auto* s = ScoreLabel();
    j = {{"timerEnter", timerEnter},
         {"timer", timer},
         {"currentTime", currentTime},
         {"doorsOpened", doorsOpened},
         {"gameCompleteEnter", gameCompleteEnter},
         {"timerText", t && t->gameObject()->activeSelf() ? nlohmann::json(t->text) : nlohmann::json(nullptr)},
         {"scoreText", s ? nlohmann::json(s->text) : nlohmann::json(nullptr)},
         {"doorsState", doorsAnim ? nlohmann::json(doorsAnim->currentState()) : nlohmann::json(nullptr)},
         {"config", engine::WriteRecord(config)}};
  });
}

void EndZone::OnDestroy() { engine::StateDump::Unregister("endZone"); }

void EndZone::Update() {
  if (!Player::instance) return;
  const float playerZ = Player::instance->position().z;
  const bool startedNow = TimerZoneMeter(playerZ);
  GameCompleteZoneMeter(playerZ);
  // The frame that starts the countdown shows its whole length (01:00 with the defaults);
  // counting from the next frame on keeps that first reading from being a second short.
  if (timer && !startedNow) Timer();
}

bool EndZone::TimerZoneMeter(float playerZ) {
  // With the station at z 1000 and a distance of 50, the countdown starts once the player reaches
  // z 950. timerEnter stays set, so walking back and forth cannot start it again.
  if (timerEnter || transform()->position().z > playerZ + config.timerZoneDistance) return false;
  timerEnter = true;
  timer = true;
  currentTime = config.timerTime;
  if (auto* t = TimerLabel()) t->gameObject()->SetActive(true);
  ShowTime();
  SpawnerAttack(true);
  return true;
}

void EndZone::GameCompleteZoneMeter(float playerZ) {
  // Passing the line before the doors are open does nothing yet; the test repeats each frame and
  // succeeds once doorsOpened is set.
  if (gameCompleteEnter || !doorsOpened || transform()->position().z > playerZ + config.gameCompleteZoneDistance) return;
  gameCompleteEnter = true;
  if (auto* p = EndZonePanelProvider::instance) {
    if (auto* panel = p->panel.Get()) panel->SetActive(true);
  }
  Time::timeScale = 0.0f;
  if (Controller::instance && Controller::instance->config.isPC) Controller::instance->UnlockCursor();
  const float meterLength = Train::instance ? Train::instance->config.meterLength : 1.0f;
  // The score comes from the station's z, not the player's: z 1000 at a meterLength of 0.5 shows
  // 500.
  if (auto* s = ScoreLabel()) s->text = ScoreText(transform()->position().z * meterLength);
}

void EndZone::Timer() {
  currentTime -= Time::deltaTime;
  if (currentTime > 0.0f) {
    ShowTime();
    return;
  }
  // The last frame usually overshoots, for example 0.01 s left minus 0.016 s, so the remainder is
  // set to exactly zero.
  currentTime = 0.0f;
  if (auto* t = TimerLabel()) t->gameObject()->SetActive(false);
  // Cleared before the routine starts, so Update does not call Timer again and the doors open only
  // once.
  timer = false;
  SpawnerAttack(false);
  StartRoutine(OpenDoors());
}

void EndZone::ShowTime() {
  if (auto* t = TimerLabel()) t->text = MathExtra::SecondsToTimeRound(currentTime, true);
}

engine::Routine EndZone::OpenDoors() {
  // The length of the state the doors are in now, before "Open" moves them on.
  engine::Animator* doors = doorsAnim.Get();
  // Read before SetBool, since the wait is meant for this state; with no doors it is zero and only
  // the authored delay remains.
  const float length = doors ? doors->GetCurrentStateLength() : 0.0f;
  if (doors) doors->SetBool("Open", true);
  co_await engine::WaitSeconds(length);
  co_await engine::WaitSeconds(delayAfterAnimation);
  if (AudioManager::Instance) AudioManager::Instance->PlayEnd();
  if (Player::instance) Player::instance->SetBonds(Player::instance->bonds() + config.rewardBonds);
  // Set last, so the run cannot be completed before the bonds are paid.
  doorsOpened = true;
}

}  // namespace game
