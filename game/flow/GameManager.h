#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

// The one object that outlives scene loads: picks the first scene (the main run on the very
// first launch, the lobby afterwards, by the store's "IsFirstLaunch"), loads the main run
// and the lobby on request, restarts runs and holds the revives left for the whole session.
// Hooks: Awake (takes the instance slot or removes a second copy), Start (LoadScenes),
// OnDestroy. Reads the persistent key-value store.
class GameManager : public engine::Behaviour {
 public:
  static inline GameManager* instance = nullptr;

  void LoadMainScene();
  void LoadLobby();
  // Reloads the main run and restores normal game time.
  void Restart();
  // Goes to the lobby and restores normal game time.
  void InLobby();
  // Uses one revive on the player, if any are left.
  void Revive();
  void DisableFirstLaunch();

  int reviveCount() const { return _reviveCount; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Authored with the start-up scene.
  bool _simulateSceneOrder = true;
  int _reviveCount = 1;
  std::string _firstLaunchKey = "IsFirstLaunch";
  std::string _mainScene = "SampleScene";
  std::string _metaScene = "MetaScene";

 private:
  void LoadScenes();
  void Track(std::shared_ptr<engine::AsyncOperation> op);
  void OnMainSceneLoadComplete(engine::AsyncOperation& operation);
  void OnLobbySceneLoadComplete(engine::AsyncOperation& operation);
  // Loads still running, so their listeners can be removed if this object goes first.
  std::vector<std::shared_ptr<engine::AsyncOperation>> _loads;
  bool _duplicate = false;
};

}  // namespace game
