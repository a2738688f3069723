#pragma once
#include "engine/core/Layers.h"
#include "game/core/GameLayers.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// One melee weapon's swing. A swing tests for a hit damageDelay after the press and then
// locks the weapon for attackDelay: damageDelay + attackDelay between two swings in all.
struct WeaponData {
  float attackDistance = 1.0f;  // [m] length of the hit ray [Limit: > 0]
  float damage = 25.0f;         // [hp] [Limit: >= 0]
  float attackDelay = 1.0f;     // [s] lockout after the hit test [Limit: >= 0]
  float damageDelay = 0.4f;     // [s] from the press to the hit test [Limit: >= 0]

  static const engine::FieldTable<WeaponData>& Fields();  // WeaponConfig.cpp
};

// The melee weapons' and the molotov's authored values (content/config/weapons.json).
struct WeaponConfig {
  // The molotov's throw and the fire it leaves.
  struct MolotovData {
    float dropForce = 20.0f;            // [N s] impulse along the aim when thrown [Limit: >= 0]
    float fireDamagePerSecond = 10.0f;  // [hp/s] to each enemy collider in the fire [Limit: >= 0]
    float fireDuration = 5.0f;          // [s] the fire's whole life, its last 2 s dying down [Limit: >= 0]
    float yCorrect = 0.2f;              // [m] height of the fire above the ground point

    static const engine::FieldTable<MolotovData>& Fields();
  };

  // The layers a swing's ray tests: the enemies' hit colliders.
  engine::LayerMask enemyMask = engine::LayerMask::Of(game::Layer::Enemy);
  WeaponData shovel;
  WeaponData pickaxe;
  WeaponData axe;
  MolotovData molotovData;

  static const engine::FieldTable<WeaponConfig>& Fields();
};

}  // namespace game
