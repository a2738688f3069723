/*
 * Moves the tutorial between its take and sell steps; both hooks run Item's handling first.
 */
#include "game/tutorial/TutorGold.h"

#include "engine/core/Log.h"
#include "game/tutorial/Tutorial.h"

namespace game {
using Step = Tutorial::TutorialStep;

void TutorGold::OnTake() {
  Item::OnTake();
  if (Tutorial::TutorialState() == Step::TakeTheGoldBar && Tutorial::Instance) Tutorial::Instance->NextStep(1);
}

void TutorGold::OnHoverExit() {
  Item::OnHoverExit();
  // itemSold keeps a bar that was just sold from undoing the step.
  if (Tutorial::TutorialState() == Step::SellGoldBar && !itemSold && Tutorial::Instance) {
    engine::Log::Info("Tutorial HOVER EXIT");
    Tutorial::Instance->PreviousStep();
  }
}

}  // namespace game
