#pragma once
// The engine: owns the scene's objects, calls the behaviours' hooks in the frame order,
// resumes routines, frees destroyed objects and swaps scenes. One engine is current at a
// time (`Engine::current`); the free functions below act on it.
//
// One frame (Step):
//   1. Input edges reset; modules' BeginFrame (platform events, scripted input).
//   2. Fixed steps while the accumulator holds one: FixedUpdate, then modules' FixedStep.
//   3. Update.
//   4. Routines waiting for seconds, real seconds, the next frame or a condition resume;
//      due Invoke calls run; then LateUpdate.
//   5. Modules' Render.
//   6. End-of-frame routines resume; destroyed objects are freed; a requested scene load
//      is swapped in and its completion raised; modules' EndFrame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine {
 public:
  static inline Engine* current = nullptr;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Subsystems whose settings are process-wide statics (render settings, ...) register a
  // reset here, so that every new engine starts from their defaults.
  static void AddStaticReset(void (*reset)());

  // Runs one frame of `realDeltaSeconds` of real time.
  void Step(double realDeltaSeconds);

  // Adds a module at its place in the frame (after the modules already at that place).
  template <class T>
  T* AddModule(std::unique_ptr<T> module) {
    T* m = module.get();
    InsertModule(std::move(module));
    return m;
  }
  // The modules' names in the order the frame runs them (the dump's "modules").
  std::vector<std::string> moduleNames() const;
  template <class T>
  T* GetModule() const {
    for (auto& m : _modules)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }

  // --- objects ---
  GameObject* CreateObject(std::string_view name, Transform* parent);
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  size_t objectCount() const { return _objects.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
  // Every component by type; FindObjectsOfType looks there.
  ComponentIndex& componentIndex() { return _componentIndex; }
  // Builds objects without calling hooks; the outermost End activates what was built.
  void BeginConstruction();
  void EndConstruction();

  // --- scenes ---
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  const std::string& activeSceneName() const { return _sceneName; }
  // Builds a registered scene at once (start-up and tests); false for an unknown name.
  bool LoadSceneNow(std::string_view name);

  // --- quitting ---
  void RequestQuit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }

  // The whole state dump: the engine's keys, the modules' and every registered provider's.
  nlohmann::json DumpState();

  // --- used by the object model ---
  void OnParentChanged(GameObject* object);
  void SetActive(GameObject* object, bool active);
  void SetEnabled(Component* c, bool enabled);
  void AttachComponent(GameObject* object, Component* c, uint32_t hooks, int order, uint32_t typeId);
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  void AddInvoke(Component* owner, std::function<void()> fn, float seconds);
  void CancelInvokes(Component* owner);
  enum class WaitKind { Scaled, Real, NextFrame, EndOfFrame, Until };
  void AddWait(WaitKind kind, Routine::Handle h, double deadline, const std::function<bool()>* until);

 private:
  struct DispatchList;
  struct Scheduler;

  static std::vector<void (*)()>& StaticResets();
  void Refresh(Component* c);
  void PropagateActive(GameObject* object);
  void FlushStarts();
  void RunHook(DispatchList& list, void (Component::*hook)());
  void InsertModule(std::unique_ptr<EngineModule> module);
  void ProcessDestroyQueue();
  void FreeTree(GameObject* object);
  void TearDown(GameObject* object, std::vector<Ref<GameObject>>& torn);
  void ProcessSceneLoad();
  void Unlist(Component* c);
  void List(Component* c);

  ComponentIndex _componentIndex;  // outlives the objects: a freed component leaves it
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<std::unique_ptr<EngineModule>> _modules;
  std::unique_ptr<DispatchList> _update, _fixedUpdate, _lateUpdate;
  std::unique_ptr<Scheduler> _scheduler;
  std::vector<Ref<Component>> _startQueue, _startBatch;
  std::vector<Ref<GameObject>> _destroyQueue;
  std::vector<Ref<Component>> _componentDestroyQueue;
  struct DelayedDestroy { Ref<GameObject> object; double deadline; };
  std::vector<DelayedDestroy> _delayedDestroys;
  std::vector<GameObject*> _constructed;
  int _constructionDepth = 0;
  double _fixedAccumulator = 0.0;
  std::string _sceneName;
  std::vector<std::shared_ptr<AsyncOperation>> _pendingLoads;
  bool _quitRequested = false;
};

// --- free functions on the current engine ---
inline void Destroy(GameObject* object, float delaySeconds = 0.0f) {
  if (object) Engine::current->Destroy(object, delaySeconds);
}
inline void Destroy(Component* component) {
  if (component) Engine::current->Destroy(component);
}
inline void DontDestroyOnLoad(GameObject* object) { Engine::current->DontDestroyOnLoad(object); }

// Every component of type T in the scene (active and enabled ones unless includeInactive),
// from the engine's index: the cost is what is found, not the size of the scene. The order
// is the index's (see ComponentIndex.h), not the scene's.
template <class T>
ComponentIndex::Query& ComponentQueryOf() {
  static ComponentIndex::Query q{[](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, {}, {}, 0};
  return q;
}
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
  else return dynamic_cast<T*>(c);
}
// Fills `out` (cleared first; its storage is reused, so a caller that keeps it allocates
// nothing in steady state).
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  out.clear();
  Engine::current->componentIndex().Visit(ComponentQueryOf<T>(), includeInactive,
                                          [&out](Component* c) { out.push_back(ComponentCast<T>(c)); });
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  FindObjectsOfType(out, includeInactive);
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  Component* c = Engine::current->componentIndex().First(ComponentQueryOf<T>(), includeInactive);
  return c ? ComponentCast<T>(c) : nullptr;
}

}  // namespace engine
