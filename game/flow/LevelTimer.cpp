/*
 * Runs the countdown that leads from the lobby into the main run. The trigger callbacks start and
 * stop CountdownSequence, which waits on one AnimateNumberPopup routine per number and finally
 * asks the GameManager for the load. The trigger callbacks and both routines share the label and
 * its rest scale, so Start has to record that scale before a pop changes it.
 */
#include "game/flow/LevelTimer.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"

namespace game {
using engine::Time;
using engine::Vector3;

void LevelTimer::Start() {
  if (auto* label = _countdownText.Get()) {
    _restScale = label->transform()->localScale();
    label->text.clear();
  }
}

void LevelTimer::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _isPlayerInside = true;
  if (auto* heading = _gameStartsInText.Get()) heading->gameObject()->SetActive(true);
  // A second collider of the player entering must not leave a first countdown running
  // beside the new one: two of them would load the run twice.
  StopRoutine(_countdown);
  _countdown = StartRoutine(CountdownSequence());
}

void LevelTimer::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _isPlayerInside = false;
  // Once the sequence has ended there is nothing to cancel. The wait after "GO!" still counts as
  // running, so leaving then prevents the load.
  if (!_countdown.IsRunning()) return;
  StopRoutine(_countdown);
  if (auto* heading = _gameStartsInText.Get()) heading->gameObject()->SetActive(false);
  if (auto* label = _countdownText.Get()) {
    label->text.clear();
    // A pop still running keeps scaling the emptied label, then sets this same rest scale itself.
    label->transform()->SetLocalScale(_restScale);
  }
}

engine::Routine LevelTimer::CountdownSequence() {
  float remaining = _countdownDuration;
  int last = 0;  // no number shown yet (the numbers shown are all >= 1)
  // A pop runs as its own routine, so leaving the area lets it finish its frames.
  auto pop = [this](std::string text) {
    engine::RoutineHandle h = StartRoutine(AnimateNumberPopup(std::move(text)));
    return engine::WaitUntil([h] { return !h.IsRunning(); });
  };
  for (;;) {
    if (!_isPlayerInside) {
      if (auto* label = _countdownText.Get()) label->text.clear();
      if (auto* heading = _gameStartsInText.Get()) heading->gameObject()->SetActive(false);
      co_return;
    }
    if (remaining > 0.0f) {
      // Rounding up shows each number for its whole second: 3.0 down to just above 2.0 gives 3,
      // and 2.0 gives 2. Comparing with last starts one pop per number, not one per frame.
      const int n = static_cast<int>(std::ceil(remaining));
      if (n != last) {
        last = n;
        co_await pop(std::to_string(n));
      }
      // Reached only after the pop has finished, so its duration is not taken from the remaining
      // time.
      remaining -= Time::deltaTime;
      co_await engine::NextFrame();
      continue;
    }
    if (auto* heading = _gameStartsInText.Get()) heading->gameObject()->SetActive(false);
    co_await pop("GO!");
    co_await engine::WaitSeconds(_delayAfterEndTimer);
    if (GameManager::instance) GameManager::instance->LoadMainScene();
    co_return;
  }
}

// The text is taken by value because the routine outlives the call that starts it.
engine::Routine LevelTimer::AnimateNumberPopup(std::string text) {
  if (auto* label = _countdownText.Get()) label->text = text;
  SetCountdownScale(Vector3(0.0f));
  float timer = 0.0f;
  // A duration of 0 skips the loop, and with it the division, and goes straight to the rest scale.
  while (timer < _popAnimationDuration) {
    timer += Time::deltaTime;
    const float u = timer / _popAnimationDuration;
    // Grows from 0 to the peak in the first half, then shrinks to 1. With a peak of 1.5, u = 0.25
    // gives 0.75, u = 0.5 gives 1.5 and u = 0.75 gives 1.25. The clamp holds the last frame at 1
    // when u passes 1.
    const float s = u < 0.5f ? _scaleMultiplier * engine::Mathf::Clamp01(2.0f * u)
                             : _scaleMultiplier + (1.0f - _scaleMultiplier) * engine::Mathf::Clamp01(2.0f * (u - 0.5f));
    SetCountdownScale(Vector3(s));
    co_await engine::NextFrame();
  }
  SetCountdownScale(_restScale);
}

void LevelTimer::SetCountdownScale(const Vector3& s) {
  if (auto* label = _countdownText.Get()) label->transform()->SetLocalScale(s);
}

}  // namespace game
