#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/tutorial/TutorialLine.h"

namespace game {

// The first-run tutorial: six tasks that walk a newcomer through the economy loop (take the
// gold bar, sell it, take the money, buy coal, grab it, put it into the firebox), then End.
// The current step lives in the persistent store ("TutorialState", "TutorialComplete"), so
// items and zones read it in any scene; the game's own actions move it forward or back
// through the live instance. A label names the task and the guide line runs from the player
// to its place. Reaching End completes the tutorial for good and clears the first-launch
// flag; until then every launch starts it again from the first task.
// Hooks: Awake (the instance slot, the "tutorial" key of the state dump), Start (restarts
// an unfinished tutorial), Update (the guide line follows its target), OnDestroy.
class Tutorial : public engine::Behaviour {
 public:
  enum class TutorialStep : uint8_t {
    TakeTheGoldBar = 0,
    SellGoldBar = 1,
    TakeMoney = 2,
    BuyCoal = 3,
    GrabCoal = 4,
    FillTrainWithCoal = 5,
    End = 6,
  };
  static const char* StepName(TutorialStep step);
  // The task label's text of a step; "" for End and any other value.
  static const char* TaskText(TutorialStep step);

  static inline Tutorial* Instance = nullptr;

  // --- authored ---
  engine::Ref<engine::ui::Label> tutorialText;
  engine::Ref<TutorialLine> _tutorialLine;
  // The fixed places of steps 0, 1, 3 and 5, in that order: the gold bar, the sell zone,
  // the shop's coal, the train's fuel zone.
  std::array<engine::Ref<engine::GameObject>, 4> _tutorialLinePositions;

  // --- state ---
  engine::Ref<engine::GameObject> _targetTutorialLineTransform;

  // The stored step ("TutorialState", default 0, read as one byte); needs no instance.
  static TutorialStep TutorialState();
  // "TutorialComplete" is 1.
  static bool TutorialComplete();
  static void SetTutorialComplete(bool complete);

  // Advances by `step` (1 or 2), logging "NextStep from {old}{new}".
  void NextStep(int step);
  void PreviousStep();
  // Shows a step: its task text and guide line target, or (End) completes the tutorial.
  void UpdateTutorialText(TutorialStep step);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Sends the analytics event of the step, then stores it.
  void SetTutorialState(TutorialStep step);
  void ShowGuide(bool shown);
};

}  // namespace game
