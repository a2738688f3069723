#pragma once
#include "engine/core/Layers.h"
#include "game/core/GameLayers.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// The guns' authored values (content/config/guns.json): the layers a shot ray tests and one
// record per kind of gun.
struct GunConfig {
  // One kind of gun. Damage falls off linearly from maxDamage at the muzzle to minDamage at
  // maxDistanceAttack, which is also the length of the shot ray.
  struct GunData {
    float maxDistanceAttack = 10000.0f;  // [m] [Limit: > 0]
    float minDamage = 0.0f;              // damage at maxDistanceAttack [Limit: >= 0]
    float maxDamage = 20.0f;             // damage at distance 0 [Limit: >= 0]
    float rechargeTime = 2.0f;           // [s] reload duration [Limit: >= 0]
    float shootDelay = 0.15f;            // [s] least time between two shots [Limit: >= 0]
    int magazineCapacity = 0;            // bullets in a full magazine [Limit: >= 0]

    static const engine::FieldTable<GunData>& Fields();  // GunConfig.cpp
  };

  // The enemies' hit colliders (and whatever else stops a bullet).
  engine::LayerMask enemyMask = game::Layer::Enemy | game::Layer::Ground;
  GunData revolver;
  GunData shotgun;
  GunData riffle;

  static const engine::FieldTable<GunConfig>& Fields();
};

}  // namespace game
