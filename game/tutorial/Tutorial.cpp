/*
 * Runs the tutorial as a step number in the key-value store, which the static readers can use
 * without a live instance. NextStep and PreviousStep compute the new step from the stored one,
 * report and store it, and then have UpdateTutorialText choose the label's text and the guide
 * line's target. Update moves the line to that target every frame. Start begins again at the first
 * step unless the completion flag is set, and reaching End sets that flag.
 */
#include "game/tutorial/Tutorial.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "game/flow/GameManager.h"
#include "game/items/Item.h"
#include "game/items/Money.h"
#include "game/player/Controller.h"
#include "game/services/AnalyticsEvents.h"

namespace game {
namespace {
constexpr const char* kStateKey = "TutorialState";
constexpr const char* kCompleteKey = "TutorialComplete";

// The live item of that name nearest the player (any, without a player); shop displays
// stand for goods and are never the thing to take.
template <class T>
engine::GameObject* NearestNamed(const char* name) {
  const engine::Vector3 from = Controller::instance ? Controller::instance->transform()->position() : engine::Vector3(0.0f);
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (T* item : engine::FindObjectsOfType<T>()) {
    // Objects already marked for destruction can still turn up in the search, so they are skipped
    // here.
    if (item->itemName != name || item->shopItem || item->gameObject()->isDestroying()) continue;
    const engine::Vector3 d = item->transform()->position() - from;
    // Squared distances rank the same as real ones and need no square root: an offset of (3, 0, 4)
    // gives 25.
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = item->gameObject();
    }
  }
  // Null when nothing matches; Update then leaves the guide line where it is.
  return best;
}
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
  // Reached for numbers outside the enum, which the casts from stored integers can produce.
  return "";
}

const char* Tutorial::TaskText(TutorialStep step) {
  switch (step) {
    case TutorialStep::TakeTheGoldBar: return "Take the gold bar";
    case TutorialStep::SellGoldBar: return "Sell the gold bar";
    case TutorialStep::TakeMoney: return "Take money";
    case TutorialStep::BuyCoal: return "Buy coal";
    case TutorialStep::GrabCoal: return "Grab the coal";
    case TutorialStep::FillTrainWithCoal: return "Fill the train with coal";
    case TutorialStep::End: break;
  }
  return "";
}

Tutorial::TutorialStep Tutorial::TutorialState() {
  // The cast to one byte wraps larger numbers: a stored 260 reads as 4, GrabCoal.
  return static_cast<TutorialStep>(static_cast<uint8_t>(engine::KeyValueStore::GetInt(kStateKey, 0)));
}

bool Tutorial::TutorialComplete() { return engine::KeyValueStore::GetInt(kCompleteKey, 0) == 1; }

void Tutorial::SetTutorialComplete(bool complete) { engine::KeyValueStore::SetInt(kCompleteKey, complete ? 1 : 0); }

void Tutorial::SetTutorialState(TutorialStep step) {
  // Sent on every change, so steps back and the restart in Start are reported as well as progress.
  AnalyticsEvents::SendTutorEvent(static_cast<int>(step));
  engine::KeyValueStore::SetInt(kStateKey, static_cast<int>(step));
}

void Tutorial::NextStep(int step) {
  const TutorialStep from = TutorialState();
  // A step of 2 skips a task: coal burnt during GrabCoal (4) leads straight to End (6), while from
  // FillTrainWithCoal (5) a step of 1 does.
  const auto to = static_cast<TutorialStep>(static_cast<uint8_t>(static_cast<int>(from) + step));
  engine::Log::Info(std::string("NextStep from ") + StepName(from) + StepName(to));
  SetTutorialState(to);
  UpdateTutorialText(to);
}

void Tutorial::PreviousStep() {
  // Expects a current step above 0: from 0 the byte cast turns -1 into 255, which has no task.
  const auto to = static_cast<TutorialStep>(static_cast<uint8_t>(static_cast<int>(TutorialState()) - 1));
  SetTutorialState(to);
  UpdateTutorialText(to);
}

void Tutorial::ShowGuide(bool shown) {
  if (TutorialLine* line = _tutorialLine.Get()) line->gameObject()->SetActive(shown);
  if (engine::ui::Label* label = tutorialText.Get()) label->gameObject()->SetActive(shown);
}

void Tutorial::UpdateTutorialText(TutorialStep step) {
  const int n = static_cast<int>(step);
  if (n <= 5) {
    switch (step) {
      // The nearest item is picked once, when the step is shown; one that comes closer later is
      // not followed.
      case TutorialStep::TakeMoney: _targetTutorialLineTransform = NearestNamed<Money>("Money"); break;
      case TutorialStep::GrabCoal: _targetTutorialLineTransform = NearestNamed<Item>("Coal"); break;
      default: {
        // Steps 2 and 4 look for live items and have no fixed place, so the index closes up: step
        // 3 uses slot 2 and step 5 slot 3.
        const int fixed = n == 0 ? 0 : n == 1 ? 1 : n == 3 ? 2 : 3;
        _targetTutorialLineTransform = _tutorialLinePositions[static_cast<size_t>(fixed)];
        break;
      }
    }
    if (engine::ui::Label* label = tutorialText.Get()) label->text = TaskText(step);
    ShowGuide(true);
    return;
  }
  // Without a target, Update stops moving the line.
  _targetTutorialLineTransform.Reset();
  // Only End completes the tutorial; other values above 5 merely hide the guide.
  if (step == TutorialStep::End) {
    SetTutorialComplete(true);
    if (GameManager::instance) GameManager::instance->DisableFirstLaunch();
    // Comes after the completion flag is set, so that the flag is part of what is written out.
    engine::KeyValueStore::Flush();
  }
  ShowGuide(false);
}

void Tutorial::Awake() {
  Instance = this;
  // Captures nothing and goes through Instance: OnDestroy leaves the entry registered, and without
  // an instance the callback still reports the stored step, with null for text and target.
  engine::StateDump::Register("tutorial", [](nlohmann::json& j) {
    j["state"] = StepName(TutorialState());
    j["complete"] = TutorialComplete();
    Tutorial* t = Instance;
    const engine::ui::Label* label = t ? t->tutorialText.Get() : nullptr;
    // A hidden label is dumped as null, even if it still holds the last task's text.
    j["text"] = label && label->gameObject()->activeInHierarchy() ? nlohmann::json(label->text) : nlohmann::json(nullptr);
    const engine::GameObject* target = t ? t->_targetTutorialLineTransform.Get() : nullptr;
    if (target) {
      const engine::Vector3 p = target->transform()->position();
      j["target"] = {{"name", target->name}, {"position", {p.x, p.y, p.z}}};
    } else {
      j["target"] = nullptr;
    }
    const TutorialLine* line = t ? t->_tutorialLine.Get() : nullptr;
    j["lineShown"] = line && line->gameObject()->activeInHierarchy();
  });
}

void Tutorial::Start() {
  if (TutorialComplete()) return;  // the label and the line stay as they were built
  SetTutorialState(TutorialStep::TakeTheGoldBar);
  UpdateTutorialText(TutorialStep::TakeTheGoldBar);
}

void Tutorial::Update() {
  // The position is read anew each frame because the target can be an item that moves.
  if (engine::GameObject* target = _targetTutorialLineTransform.Get())
    if (TutorialLine* line = _tutorialLine.Get()) line->SetPosition(target->transform()->position());
}

void Tutorial::OnDestroy() {
  // A newer tutorial may have taken the slot in its Awake; it must keep it.
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
