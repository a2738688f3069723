#include "engine/physics/PhysicsModule.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// The module of the current engine, looked up again whenever the current engine changes or
// a module comes or goes.
const Engine* g_engine = nullptr;
PhysicsModule* g_module = nullptr;
bool g_valid = false;
}  // namespace

PhysicsModule::PhysicsModule() : PhysicsModule(PhysicsSettings{}) {}

PhysicsModule::PhysicsModule(const PhysicsSettings& settings) : _world(std::make_unique<PhysicsWorld>(settings)) {
  g_valid = false;
}

PhysicsModule::~PhysicsModule() {
  // The world goes first, while this module can still be found by the components it frees.
  _world.reset();
  g_valid = false;
}

PhysicsModule* PhysicsModule::instance() {
  if (!g_valid || g_engine != Engine::current) {
    g_engine = Engine::current;
    g_module = g_engine ? g_engine->GetModule<PhysicsModule>() : nullptr;
    g_valid = true;
  }
  return g_module;
}

void PhysicsModule::FixedStep(float dt) { _world->Step(dt); }

void PhysicsModule::SceneLoaded() { _world->ResetPairs(); }

void PhysicsModule::Dump(nlohmann::json& root) {
  root["physics"] = {{"bodies", _world->bodyCount()},
                     {"colliders", _world->colliderCount()},
                     {"triggers", _world->triggerCount()},
                     {"touching", _world->touchingCount()}};
}

}  // namespace engine
