#pragma once
// An engine with the game's modules and navigation settings of the test's choosing, and
// builders for walkable floors, walls and agents.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshModule.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/EngineAssembly.h"
#include "tests/support/TestEngine.h"

namespace nav_test {

using namespace engine;

inline constexpr double kFrame = 1.0 / 60.0;

struct NavEngine {
  testing_support::TempDir dir;
  std::unique_ptr<Engine> engine;
  explicit NavEngine(const NavMeshSettings& nav = {}) {
    Log::SetEcho(false);
    Log::Clear();
    EngineSetup setup;
    setup.audio = testing_support::LoopbackAudio();
    setup.nav = nav;
    engine = AssembleEngine(std::move(setup));
    KeyValueStore::Open(dir.path());
  }
  ~NavEngine() {
    engine.reset();
    KeyValueStore::Close();
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  NavMeshModule& nav() { return *engine->GetModule<NavMeshModule>(); }
};

// A box whose top face is at `top`; walkable ground when it carries a source.
inline GameObject* Slab(const std::string& name, Vector3 center, Vector3 size, bool source = true) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(center);
  g->AddComponent<BoxCollider>()->size = size;
  if (source) g->AddComponent<NavMeshSource>();
  return g;
}

inline NavAgent* Agent(Vector3 at, float speed = 4.0f) {
  GameObject* g = GameObject::Create("Agent");
  g->transform()->SetPosition(at);
  auto* a = g->AddComponent<NavAgent>();
  a->speed = speed;
  a->acceleration = 20.0f;
  return a;
}

inline float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace nav_test
