#pragma once
// Scenes: builders registered by name, loaded asynchronously.
//
// A load requested during a frame is swapped in at the end of that frame: every object
// not marked with DontDestroyOnLoad is destroyed, the builder creates the new scene (all
// of its objects are built before any Awake runs), and the operation's `completed` event
// is raised. An unknown name logs an error and changes nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
 public:
  std::string sceneName;
  bool isDone = false;
  bool isValid = true;  // false for an unknown scene: it never completes
  Event<AsyncOperation&> completed;
};

struct Scene {
  std::string name;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void RegisterScene(std::string_view name, Builder builder);
  static bool HasScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene GetActiveScene();
  // Raised after every scene swap, with the new scene's name.
  static inline Event<const std::string&> sceneLoaded;
};

}  // namespace engine
