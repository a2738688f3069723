#pragma once
// The player standing on flat ground and enemies made from the game's own templates, with
// the authored enemy records (content/config/enemies.json) unless a test edits its copy.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Enemy.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

struct EnemyFixture : ::testing::Test {
  TestEngine t;
  game::Controller* c = nullptr;
  game::Player* player = nullptr;
  bool wasNight = false;

  void SetUp() override {
    wasNight = game::WorldTime::isNight;
    game::WorldTime::isNight = true;
    content::Register();
    engine::GameObject* g = engine::GameObject::Create("Ground");
    g->SetLayer(game::Layer::Ground);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = {400.0f, 1.0f, 400.0f};
    box->center = {0.0f, -0.5f, 0.0f};
    engine::GameObject* p = content::SpawnPlayer(engine::Vector3(0.0f), 0.0f, game::ControllerConfig{}, game::EntityConfig{});
    c = p->GetComponent<game::Controller>();
    player = p->GetComponent<game::Player>();
    t.Frames(20);  // settle on the ground
  }
  void TearDown() override { game::WorldTime::isNight = wasNight; }

  engine::Vector3 PlayerPos() const { return c->transform()->position(); }

  // An enemy of the named template at `at`, started (one frame). `before` edits it before
  // its start sequence (another config, the rigid-body mode).
  game::Enemy* Spawn(const char* name, const engine::Vector3& at, const std::function<void(game::Enemy&)>& before = {}) {
    engine::GameObject* g = engine::Instantiate(engine::Templates::Find(name), at, engine::Quaternion(1, 0, 0, 0));
    game::Enemy* e = g->GetComponent<game::Enemy>();
    if (before) before(*e);
    t.Frames(1);
    return e;
  }
  // A copy of the authored enemy config whose record `id` is replaced by `data` (for
  // numbers a test states itself).
  std::unique_ptr<game::EnemyConfig> ConfigWith(const game::EnemyData& data) {
    auto config = std::make_unique<game::EnemyConfig>(content::RegisteredConfigs().enemies);
    for (game::EnemyData& d : config->enemyDatas)
      if (d.id == data.id) d = data;
    return config;
  }
  // Puts the player's feet exactly at `p`, at rest (distances to it are then exact).
  void PlacePlayer(const engine::Vector3& p) {
    c->transform()->SetPosition(p);
    c->body()->SetVelocity(engine::Vector3(0.0f));
  }
};

}  // namespace testing_support
