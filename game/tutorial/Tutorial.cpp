#include "game/tutorial/Tutorial.h"

#include <string>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/services/AnalyticsEvents.h"

namespace game {
namespace {
constexpr const char* kStateKey = "TutorialState";
constexpr const char* kCompleteKey = "TutorialComplete";
}  // namespace

const char* Tutorial::StepName(TutorialStep step) {
  switch (step) {
    case TutorialStep::TakeTheGoldBar: return "TakeTheGoldBar";
    case TutorialStep::SellGoldBar: return "SellGoldBar";
    case TutorialStep::TakeMoney: return "TakeMoney";
    case TutorialStep::BuyCoal: return "BuyCoal";
    case TutorialStep::GrabCoal: return "GrabCoal";
    case TutorialStep::FillTrainWithCoal: return "FillTrainWithCoal";
    case TutorialStep::End: return "End";
  }
  return "";
}

Tutorial::TutorialStep Tutorial::TutorialState() {
  return static_cast<TutorialStep>(static_cast<uint8_t>(engine::KeyValueStore::GetInt(kStateKey, 0)));
}

bool Tutorial::TutorialComplete() { return engine::KeyValueStore::GetInt(kCompleteKey, 0) == 1; }

void Tutorial::SetTutorialComplete(bool complete) { engine::KeyValueStore::SetInt(kCompleteKey, complete ? 1 : 0); }

void Tutorial::SetTutorialState(TutorialStep step) {
  engine::KeyValueStore::SetInt(kStateKey, static_cast<int>(step));
  AnalyticsEvents::SendTutorEvent(static_cast<int>(step));
}

void Tutorial::NextStep(int step) {
  const TutorialStep from = TutorialState();
  const auto to = static_cast<TutorialStep>(static_cast<uint8_t>(static_cast<int>(from) + step));
  engine::Log::Info(std::string("NextStep from ") + StepName(from) + StepName(to));
  SetTutorialState(to);
  UpdateTutorialText(to);
}

void Tutorial::PreviousStep() {
  const auto to = static_cast<TutorialStep>(static_cast<uint8_t>(static_cast<int>(TutorialState()) - 1));
  SetTutorialState(to);
  UpdateTutorialText(to);
}

void Tutorial::UpdateTutorialText(TutorialStep step) {
  if (step != TutorialStep::End) return;
  SetTutorialComplete(true);
  if (GameManager::instance) GameManager::instance->DisableFirstLaunch();
  engine::KeyValueStore::Flush();
}

void Tutorial::Awake() { Instance = this; }

void Tutorial::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
