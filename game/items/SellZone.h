#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace game {

// A trigger volume that buys what is put into it: a sellable item on layer Item or HandItem
// that enters is destroyed and a money pick-up worth its price appears at moneyPoint, for
// the player to collect. An enemy-only zone buys only enemy remains; any other zone buys
// everything except them. A sale also moves the tutorial on to "Take money".
// Hooks: Awake (the "sales" and "purchases" keys of the state dump), OnTriggerEnter.
class SellZone : public engine::Behaviour {
 public:
  const engine::Template* moneyTemplate = nullptr;  // a Money item
  engine::Ref<engine::GameObject> moneyPoint;
  engine::Vector3 moneyRotation{0.0f};  // [degrees] world Euler angles of the spawned money
  bool sellOnlyEnemy = false;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Sells the item that owns `body`, if it qualifies.
  void SellItem(engine::RigidBody& body);
};

}  // namespace game
