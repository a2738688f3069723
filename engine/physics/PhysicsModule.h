#pragma once
// Plugs the physics world into the engine's frame: once per fixed step (FixedStep, after
// every FixedUpdate) it reads the bodies' and colliders' state, steps Bullet, writes the
// simulated poses back to the transforms and dispatches trigger and contact events. Adds
// `physics` to the state dump: `bodies`, `colliders`, `triggers` (counts in the world) and
// `touching` (trigger overlaps and contacts held now).
#include <memory>

#include "engine/core/Module.h"

namespace engine {

class PhysicsWorld;
struct PhysicsSettings;

class PhysicsModule : public EngineModule {
 public:
  PhysicsModule();
  // The world starts from `settings` (gravity and the layer matrix).
  explicit PhysicsModule(const PhysicsSettings& settings);
  ~PhysicsModule() override;

  // The module of the current engine (Engine::current), or nullptr.
  static PhysicsModule* instance();

  const char* Name() const override { return "physics"; }
  FramePlace Place() const override { return FramePlace::Physics; }
  void FixedStep(float dt) override;
  void SceneLoaded() override;
  void Dump(nlohmann::json& root) override;

  PhysicsWorld& world() { return *_world; }

 private:
  std::unique_ptr<PhysicsWorld> _world;
};

}  // namespace engine
