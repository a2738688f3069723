#include "content/Content.h"
#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "content/scenes/Scenes.h"
#include "content/services/ServicesContent.h"
#include "engine/core/Engine.h"
#include "game/flow/GameManager.h"

namespace content {
// The scene the application opens first: the long-lived managers, which pick the next scene.
void RegisterStartupScene(const Configs& configs) {
  engine::SceneManager::RegisterScene(kStartupScene, [&configs] {
    CreateAudioManager(configs.audio);
    engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    CreateAdManager(configs);
  });
}
}  // namespace content
