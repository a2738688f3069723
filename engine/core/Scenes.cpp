#include "engine/core/Engine.h"

#include "engine/core/Interpolation.h"
#include "engine/core/Log.h"

namespace engine {

// ---------------------------------------------------------------- scenes

namespace {
struct SceneRegistry {
  std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
  const SceneManager::Builder* Find(std::string_view n) const {
    for (auto& s : scenes)
      if (s.first == n) return &s.second;
    return nullptr;
  }
};
SceneRegistry& Scenes() {
  static SceneRegistry r;
  return r;
}
}  // namespace

void SceneManager::RegisterScene(std::string_view name, Builder builder) {
  for (auto& s : Scenes().scenes)
    if (s.first == name) {
      s.second = std::move(builder);
      return;
    }
  Scenes().scenes.emplace_back(std::string(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return Scenes().Find(name) != nullptr; }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::current->LoadSceneAsync(name);
}
Scene SceneManager::GetActiveScene() { return {Engine::current ? Engine::current->activeSceneName() : std::string()}; }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!SceneManager::HasScene(name)) {
    Log::Error("Scene '" + op->sceneName + "' couldn't be loaded because it has not been added to the build");
    op->isValid = false;
    return op;
  }
  _pendingLoads.push_back(op);
  return op;
}

bool Engine::LoadSceneNow(std::string_view name) {
  const SceneManager::Builder* builder = Scenes().Find(name);
  if (!builder) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
    return false;
  }
  for (auto& m : _modules) m->SceneUnloading();
  // OnDestroy hooks may spawn objects (loot, effects) that belong to the old scene too;
  // a few rounds clear those, and a bound keeps a hook that always spawns from hanging.
  for (int round = 0; round < 8; ++round) {
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
      if (!o->_transform.parent() && !o->_persistent) roots.push_back(o.get());
    if (roots.empty()) break;
    for (GameObject* g : roots) Destroy(g);
    ProcessDestroyQueue();
  }
  // Timed destroys of the objects that survive the load stay due.
  std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });
  _sceneName = std::string(name);
  const SceneManager::Builder build = *builder;  // the builder may register scenes
  BeginConstruction();
  build();
  EndConstruction();
  ProcessDestroyQueue();  // objects that destroyed themselves in Awake
  Interpolation::ForgetHistory();  // nothing is drawn streaking from the old scene
  for (auto& m : _modules) m->SceneLoaded();
  SceneManager::sceneLoaded.Raise(_sceneName);
  return true;
}

void Engine::ProcessSceneLoad() {
  if (_pendingLoads.empty()) return;
  std::shared_ptr<AsyncOperation> op = _pendingLoads.front();
  _pendingLoads.erase(_pendingLoads.begin());
  if (!LoadSceneNow(op->sceneName)) return;
  op->isDone = true;
  op->completed.Raise(*op);
}

}  // namespace engine
