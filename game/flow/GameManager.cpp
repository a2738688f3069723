/*
 * Keeps one manager alive across scene loads and starts those loads asynchronously. Start picks
 * the first scene through LoadScenes, while Restart and InLobby are later requests; all of them
 * end in LoadMainScene or LoadLobby, which attach a completion handler and hand the operation to
 * Track. The handlers report analytics events, and OnDestroy detaches them from whatever Track
 * still holds.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/player/Player.h"
#include "game/services/AnalyticsEvents.h"

namespace game {
using engine::AsyncOperation;
using engine::KeyValueStore;

void GameManager::Awake() {
  // An instance already being destroyed does not count, so its successor can take the slot.
  if (instance && instance != this && !instance->gameObject()->isDestroying()) {
    // A scene that carries its own copy was loaded: the first one keeps serving.
    _duplicate = true;
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  engine::StateDump::Register("gameManager", [this](nlohmann::json& j) { j = {{"reviveCount", _reviveCount}}; });
}

void GameManager::Start() {
  // Start can still reach a copy that Awake has marked for destruction; without this check it
  // would load a scene too.
  if (_duplicate) return;
  if (_simulateSceneOrder) LoadScenes();
}

void GameManager::OnDestroy() {
  for (auto& op : _loads) {
    op->completed.Remove(this, &GameManager::OnMainSceneLoadComplete);
    op->completed.Remove(this, &GameManager::OnLobbySceneLoadComplete);
  }
  _loads.clear();
  // A duplicate skips this, otherwise its removal would clear the serving manager's slot and state
  // dump.
  if (instance == this) {
    instance = nullptr;
    engine::StateDump::Unregister("gameManager");
  }
}

void GameManager::LoadScenes() {
  // A missing key reads as 1, so an empty store means first launch. This only reads the flag:
  // launches keep counting as the first until DisableFirstLaunch stores 0.
  const bool isFirstLaunch = KeyValueStore::GetInt(_firstLaunchKey, 1) == 1;
  engine::Log::Info(std::string("GameManager: LoadScenes(); isFirstLaunch: ") + (isFirstLaunch ? "True" : "False"));
  if (isFirstLaunch) {
    KeyValueStore::Flush();
    LoadMainScene();
  } else {
    LoadLobby();
  }
}

// Shares ownership of the operation so OnDestroy can still reach its event. A finished load stays
// listed until the next one is tracked.
void GameManager::Track(std::shared_ptr<AsyncOperation> op) {
  // Finished loads are dropped here, never inside their own completion event.
  std::erase_if(_loads, [](auto& o) { return o->isDone || !o->isValid; });
  _loads.push_back(std::move(op));
}

void GameManager::LoadMainScene() {
  auto op = engine::SceneManager::LoadSceneAsync(_mainScene);
  op->completed.Add(this, &GameManager::OnMainSceneLoadComplete);
  Track(std::move(op));
}

void GameManager::LoadLobby() {
  auto op = engine::SceneManager::LoadSceneAsync(_metaScene);
  op->completed.Add(this, &GameManager::OnLobbySceneLoadComplete);
  Track(std::move(op));
}

void GameManager::Restart() {
  LoadMainScene();
  // Set as soon as the load is requested, without waiting for it to complete.
  engine::Time::timeScale = 1.0f;
}

void GameManager::InLobby() {
  LoadLobby();
  engine::Time::timeScale = 1.0f;
}

// With the default count of 1, the first call revives and leaves 0, and the second returns early.
void GameManager::Revive() {
  // Without a player there is nobody to revive: keep the revive for later.
  if (_reviveCount <= 0 || !Player::instance) return;
  --_reviveCount;
  Player::instance->Revive();
}

void GameManager::DisableFirstLaunch() { KeyValueStore::SetInt(_firstLaunchKey, 0); }

void GameManager::OnMainSceneLoadComplete(AsyncOperation& operation) {
  operation.completed.Remove(this, &GameManager::OnMainSceneLoadComplete);
  AnalyticsEvents::SendLoadingFromLobbyEvent();
}

void GameManager::OnLobbySceneLoadComplete(AsyncOperation& operation) {
  operation.completed.Remove(this, &GameManager::OnLobbySceneLoadComplete);
  AnalyticsEvents::SendStartLobbyEvent();
  if (AudioManager::Instance) AudioManager::Instance->PlayStartWind();
}

}  // namespace game
