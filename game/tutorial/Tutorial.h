#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// The first-run tutorial: the current step lives in the persistent store ("TutorialState",
// "TutorialComplete"), so items and zones read it in any scene; the game's own actions
// move it forward or back through the live instance. This is the state machine only; the
// task label and the guide line join it with the rest of the tutorial.
// Hooks: Awake (takes the instance slot), OnDestroy (frees it).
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

  static inline Tutorial* Instance = nullptr;

  // The stored step ("TutorialState", default 0, read as one byte); needs no instance.
  static TutorialStep TutorialState();
  // "TutorialComplete" is 1.
  static bool TutorialComplete();
  static void SetTutorialComplete(bool complete);

  // Advances by `step` (1 or 2), logging "NextStep from {old}{new}".
  void NextStep(int step);
  void PreviousStep();

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetTutorialState(TutorialStep step);
  // Reaching End completes the tutorial for good.
  void UpdateTutorialText(TutorialStep step);
};

}  // namespace game
