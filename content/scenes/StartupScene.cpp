#include "content/Content.h"
#include "content/audio/AudioContent.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "game/flow/Heartbeat.h"

namespace content {
void RegisterStartupScene() {
  engine::SceneManager::RegisterScene(kStartupScene, [] {
    engine::GameObject* g = engine::GameObject::Create("Heartbeat");
    g->AddComponent<game::Heartbeat>();
    CreateAudioManager();
  });
}
}  // namespace content
