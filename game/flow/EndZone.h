#pragma once
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/train/EndZoneConfig.h"

namespace game {

// The station across the end of the line. When the player comes within timerZoneDistance
// of it a countdown starts (the night spawner attacks from its end-zone roster meanwhile);
// when it runs out the doors open, and once they have swung and a short pause has passed
// the end music plays and rewardBonds are paid. Walking gameCompleteZoneDistance past the
// station after that completes the run: the game stops and the end panel shows the score.
// Each step happens once per run. Distances are along z only.
// Hooks: Awake (config from the train, state dump), Update (the three steps in order),
// OnDestroy. Reads EndZoneConfig (content/config/endzone.json, shared with the train).
class EndZone : public engine::Behaviour {
 public:
  // --- authored ---
  EndZoneConfig config;
  engine::Ref<engine::Animator> doorsAnim;  // has the bool parameter "Open"
  float delayAfterAnimation = 2.0f;         // [s] [Limit: >= 0] after the doors' swing, before the reward

  // --- state ---
  bool timerEnter = false;         // the countdown has been started
  bool gameCompleteEnter = false;  // the run has been completed
  bool timer = false;              // the countdown is running
  float currentTime = 0.0f;        // [s] left in the countdown
  bool doorsOpened = false;        // the doors are open and the reward paid

  // The night spawner's end-zone mode (true while the countdown runs): the spawner sets this
  // hook while it lives (EnemySpawner::SetActiveAttackSpawnRate); with none the countdown
  // attacks with nothing. Called with true once when the countdown starts and false once
  // when it ends.
  static inline std::function<void(bool)> setActiveAttackSpawnRate;

  // "Score: " and the distance in the general number format (shortest form, no grouping).
  static std::string ScoreText(float metres);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool TimerZoneMeter(float playerZ);  // true on the frame it starts the countdown
  void GameCompleteZoneMeter(float playerZ);
  void Timer();
  engine::Routine OpenDoors();
  void ShowTime();
};

}  // namespace game
