#pragma once
// The items fixture with weapons: guns and melee weapons built as the templates build them
// but on a config of the test's own, targets on the enemy layer straight ahead of the eye,
// and helpers to put a weapon in the hand and fire it with the interact key.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameLayers.h"
#include "game/items/Gun.h"
#include "game/items/Revolver.h"
#include "game/items/Riffle.h"
#include "game/items/Shotgun.h"
#include "game/items/Weapon.h"
#include "tests/game/items/ItemsFixture.h"

namespace testing_support {

// A gun of kind K that records what its shots damage instead of finding enemies.
template <class K>
class ProbeGun : public K {
 public:
  struct Hit {
    engine::Collider* collider;
    float damage;
    float distance;
  };
  std::vector<Hit> hits;
  int magazineNow() const { return this->magazineBullets; }
  void SetMagazine(int n) { this->magazineBullets = n; }

 protected:
  void TryDamage(const engine::RaycastHit& hit, float damage) override {
    hits.push_back({hit.collider, damage, hit.distance});
    K::TryDamage(hit, damage);
  }
};

struct WeaponsFixture : ItemsFixture {
  void SetUp() override {
    game::Revolver::globalBullets = 0;
    game::Shotgun::globalBullets = 0;
    game::Riffle::globalBullets = 0;
    ItemsFixture::SetUp();
  }
  void TearDown() override {
    game::Revolver::globalBullets = 0;
    game::Shotgun::globalBullets = 0;
    game::Riffle::globalBullets = 0;
    ItemsFixture::TearDown();
  }

  // A gun of kind K with `data` as its record, lying far away (its first activation fills
  // the magazine).
  template <class K>
  ProbeGun<K>* MakeGun(const game::GunConfig::GunData& data, const engine::Vector3& at = {40.0f, 0.5f, 40.0f}) {
    engine::Engine::current->BeginConstruction();
    engine::GameObject* go = engine::GameObject::Create("Test Gun");
    go->SetLayer(game::Layer::Item);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {0.1f, 0.1f, 0.3f};
    go->AddComponent<engine::RigidBody>()->mass = 1.0f;
    auto* gun = go->AddComponent<ProbeGun<K>>();
    gun->col.emplace_back(box);
    gun->bulletViewTemplate = &engine::Templates::Find("Bullet View");
    gun->_hitParticle = &engine::Templates::Find("Bullet Hit");
    gun->config.enemyMask = game::Layer::Enemy | game::Layer::Ground;
    gun->config.revolver = gun->config.shotgun = gun->config.riffle = data;
    gun->itemType = std::is_base_of_v<game::Revolver, K> ? game::Item::ItemType::Revolver
                    : std::is_base_of_v<game::Shotgun, K> ? game::Item::ItemType::Shotgun
                                                           : game::Item::ItemType::Riffle;
    engine::Engine::current->EndConstruction();
    return gun;
  }

  // A melee weapon of kind K with `data` as the record of every kind, lying far away.
  template <class K>
  K* MakeMelee(const game::WeaponData& data, const engine::Vector3& at = {-40.0f, 0.5f, 40.0f}) {
    engine::Engine::current->BeginConstruction();
    engine::GameObject* go = engine::GameObject::Create("Test Melee");
    go->SetLayer(game::Layer::Item);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {0.1f, 0.8f, 0.1f};
    go->AddComponent<engine::RigidBody>()->mass = 2.0f;
    auto* weapon = go->AddComponent<K>();
    weapon->col.emplace_back(box);
    weapon->config.shovel = weapon->config.pickaxe = weapon->config.axe = data;
    weapon->itemType = game::Item::ItemType::Shovel;
    engine::Engine::current->EndConstruction();
    return weapon;
  }

  // Puts the item in the inventory and selects its slot with its number key.
  void ToHand(game::Item* item) {
    ASSERT_TRUE(inv->TryPutItemToInventory(item));
    Select(item);
  }
  // Selects the slot that holds the item with its number key.
  void Select(game::Item* item) {
    for (size_t i = 0; i < inv->slots.size(); ++i)
      if (inv->slots[i]->handItem.Get() == item || std::any_of(inv->slots[i]->items.begin(), inv->slots[i]->items.end(),
                                                               [item](auto& r) { return r.Get() == item; })) {
        Press({static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + static_cast<int>(i))});
        return;
      }
  }
  // Selects the bag's slot (the hand holds the bag).
  void ToBag() { Press({engine::KeyCode::Alpha1}); }
  // The interact key, as the player fires or swings.
  void Fire() { Press({engine::KeyCode::E}); }

  // A thin target on the enemy layer across the aim, its near face `distance` ahead of the
  // shot ray's origin (the camera's near plane). Call LookAhead first.
  engine::Collider* Target(float distance, game::Layer layer = game::Layer::Enemy) {
    const engine::Vector3 eye = game::Grabber::GetRay().origin;
    engine::GameObject* go = engine::GameObject::Create("Target");
    go->SetLayer(layer);
    go->transform()->SetPosition({eye.x, eye.y, eye.z + distance + 0.05f});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {2.0f, 2.0f, 0.1f};
    return box;
  }
  void LookAhead() { LookAt(cam->transform()->position() + engine::Vector3(0.0f, 0.0f, 10.0f)); }
  std::string Label() const { return inv->bulletsText->text; }
  bool LabelShown() const { return inv->bulletsText->gameObject()->activeInHierarchy(); }
};

}  // namespace testing_support
