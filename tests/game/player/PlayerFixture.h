#pragma once
// A player on flat ground, optionally beside the "Train" template, built from the game's own
// templates with the design's default tuning (no authored files), for the controller,
// camera and train-control tests.
#include <gtest/gtest.h>

#include <functional>

#include "content/Content.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameLayers.h"
#include "game/player/Controller.h"
#include "game/train/Train.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// Feeds key changes at the start of the next frame, after the engine has cleared the last
// frame's edges, so GetKeyDown / GetKeyUp see them.
class HeldKeyFeeder : public engine::EngineModule {
 public:
  const char* Name() const override { return "keyFeeder"; }
  engine::FramePlace Place() const override { return engine::FramePlace::Input; }
  void BeginFrame() override {
    for (auto [k, down] : pending) engine::Input::FeedKey(k, down);
    pending.clear();
    engine::Input::FeedMouseMotion(mouse.x, mouse.y);
    mouse = engine::Vector2(0.0f);
    for (auto& a : actions) a();
    actions.clear();
  }
  std::vector<std::function<void()>> actions;  // e.g. game controller events
  std::vector<std::pair<engine::KeyCode, bool>> pending;
  engine::Vector2 mouse{0.0f};  // pixels, for the next frame only
};

struct PlayerFixture : ::testing::Test {
  TestEngine t;
  game::Controller* c = nullptr;
  game::Train* train = nullptr;

  HeldKeyFeeder* keys = nullptr;

  void SetUp() override {
    engine::Input::Reset();
    keys = t.engine().AddModule(std::make_unique<HeldKeyFeeder>());
  }
  void TearDown() override { engine::Input::Reset(); }

  // Ground: a 400 x 400 slab whose top is y = 0.
  static void Ground() {
    engine::GameObject* g = engine::GameObject::Create("Ground");
    g->SetLayer(game::Layer::Ground);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = {400.0f, 1.0f, 400.0f};
    box->center = {0.0f, -0.5f, 0.0f};
  }

  void Build(const engine::Vector3& feet, bool withTrain, bool isPC = true) {
    content::Register();
    Ground();
    if (withTrain) {
      auto* go = engine::Instantiate(engine::Templates::Find("Train"), engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
      train = go->GetComponent<game::Train>();
    }
    game::ControllerConfig config;
    config.isPC = isPC;
    engine::GameObject* p = content::SpawnPlayer(feet, 0.0f, config, game::EntityConfig{});
    c = p->GetComponent<game::Controller>();
    t.Frames(30);  // settle on the ground
  }

  engine::RigidBody* body() const { return c->body(); }
  engine::Vector3 pos() const { return c->transform()->position(); }
  float HorizontalSpeed() const {
    const engine::Vector3 v = body()->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
  }
  // Goes down (or up) at the start of the next frame.
  void Key(engine::KeyCode k, bool down) { keys->pending.push_back({k, down}); }
  // Puts the player's feet at p (as the script's teleport does), at rest.
  void Teleport(const engine::Vector3& p) {
    c->transform()->SetPosition(p);
    body()->SetVelocity(engine::Vector3(0.0f));
  }
};

}  // namespace testing_support
