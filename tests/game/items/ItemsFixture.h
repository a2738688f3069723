#pragma once
// The player on flat ground with the game's items HUD (grabber, inventory, bag) built from
// the game's own templates, stands to put items at eye height, and key presses delivered
// inside a frame as the platform delivers them.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "content/scenes/ItemsHud.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameLayers.h"
#include "game/items/Bag.h"
#include "game/items/Item.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"
#include "game/train/Train.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// Presses queued keys at the start of a frame (down for that frame, up on the next).
class KeyFeeder : public engine::EngineModule {
 public:
  const char* Name() const override { return "keyFeeder"; }
  engine::FramePlace Place() const override { return engine::FramePlace::Input; }
  void BeginFrame() override {
    for (engine::KeyCode k : _up) engine::Input::FeedKey(k, false);
    _up.clear();
    if (_queue.empty()) return;
    for (engine::KeyCode k : _queue.front()) {
      engine::Input::FeedKey(k, true);
      _up.push_back(k);
    }
    _queue.pop_front();
  }
  // Keys pressed together in one frame.
  void Press(std::vector<engine::KeyCode> keys) { _queue.push_back(std::move(keys)); }

 private:
  std::deque<std::vector<engine::KeyCode>> _queue;
  std::vector<engine::KeyCode> _up;
};

struct ItemsFixture : ::testing::Test {
  TestEngine t;
  KeyFeeder* keys = nullptr;
  game::Controller* c = nullptr;
  engine::Camera* cam = nullptr;
  game::Grabber* g = nullptr;
  game::Inventory* inv = nullptr;

  void SetUp() override {
    engine::Input::Reset();
    keys = t.engine().AddModule(std::make_unique<KeyFeeder>());
    content::Register();
    game::ApplyPhysicsRules();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(game::Layer::Ground);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {200.0f, 1.0f, 200.0f};
    box->center = {0.0f, -0.5f, 0.0f};
    engine::GameObject* p = content::SpawnPlayer(engine::Vector3(0.0f), 0.0f, game::ControllerConfig{}, game::EntityConfig{});
    c = p->GetComponent<game::Controller>();
    cam = p->transform()->Find("cam")->gameObject()->GetComponent<engine::Camera>();
    content::ItemsHud hud = content::BuildItemsHud(cam, true, content::RegisteredConfigs().grabber, content::RegisteredConfigs().inventory);
    g = hud.grabber;
    inv = hud.inventory;
    BeforeStart();
    t.Frames(5);
  }
  void TearDown() override { engine::Input::Reset(); }
  // Runs after everything is built and before the first frame (the behaviours' Start).
  virtual void BeforeStart() {}

  void Frames(int n = 1) { t.Frames(n, 0.02); }
  void Press(std::vector<engine::KeyCode> k) {
    keys->Press(std::move(k));
    Frames(2);
  }

  game::Item* Spawn(const char* name, const engine::Vector3& at) {
    return engine::Instantiate(engine::Templates::Find(name), at, engine::Quaternion(1, 0, 0, 0))->GetComponent<game::Item>();
  }
  // A stand whose top is at eye height (y 1.5) `z` ahead of the player at x, and the item
  // on it.
  game::Item* OnStand(const char* name, float x, float z = 1.6f) {
    engine::GameObject* stand = engine::GameObject::Create("Stand");
    stand->transform()->SetPosition({x, 0.75f, z});
    stand->AddComponent<engine::BoxCollider>()->size = {0.5f, 1.5f, 0.5f};
    game::Item* item = Spawn(name, {x, 1.9f, z});
    Frames(40);  // settle
    return item;
  }
  // Turns the view to look at a world point.
  void LookAt(const engine::Vector3& p) {
    const engine::Vector3 eye = cam->transform()->position();
    const engine::Vector3 d = p - eye;
    c->yRotation = std::atan2(d.x, d.z) * 57.29578f;
    c->xRotation = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
    Frames(1);
  }
  void LookAtItem(const game::Item* item) { LookAt(item->transform()->position()); }
  // A mode-free interaction check: what the interact button shows.
  game::Grabber::InteractionMode mode() const { return g->interactionMode; }
  game::Train* MakeTrain() {
    auto* go = engine::Instantiate(engine::Templates::Find("Train"), engine::Vector3(20.0f, 0.0f, 0.0f), engine::Quaternion(1, 0, 0, 0));
    return go->GetComponent<game::Train>();
  }
  game::InventorySlot* slot(size_t i) const { return inv->slots.at(i).Get(); }
};

}  // namespace testing_support
