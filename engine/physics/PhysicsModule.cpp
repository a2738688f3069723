#include "engine/physics/PhysicsModule.h"

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsModule* g_instance = nullptr;
}

PhysicsModule::PhysicsModule() : _world(std::make_unique<PhysicsWorld>()) { g_instance = this; }

PhysicsModule::~PhysicsModule() {
  if (g_instance == this) g_instance = nullptr;
}

PhysicsModule* PhysicsModule::instance() { return g_instance; }

void PhysicsModule::FixedStep(float dt) { _world->Step(dt); }

void PhysicsModule::SceneLoaded() { _world->ResetPairs(); }

void PhysicsModule::Dump(nlohmann::json& root) {
  root["physics"] = {{"bodies", _world->bodyCount()},
                     {"colliders", _world->colliderCount()},
                     {"triggers", _world->triggerCount()},
                     {"touching", _world->touchingCount()}};
}

}  // namespace engine
