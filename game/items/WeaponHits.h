#pragma once
// Where the player's weapons meet the enemies: each function finds the enemy behind what a
// weapon struck, the way that weapon looks for it, and acts on it. Each returns whether it
// found an enemy (or a part) to act on.
namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class EnemyPart;

// The enemy part on the collider's own object, or nullptr.
EnemyPart* EnemyPartOf(engine::Collider* c);
// A gun's hit: the enemy part on the collider's own object takes the damage (a head part
// multiplies it).
bool DamagePartOf(engine::Collider* hit, float damage);
// A melee hit: the enemy owning the part takes the damage as a body hit, whichever part was
// struck.
bool DamageBodyOf(EnemyPart* part, float damage);
// The fire: the enemy on the object of the collider's rigid body takes the damage as a
// body hit.
bool BurnBodyOf(engine::Collider* inFire, float damage);
// The wire: the enemy on the collider's object or a parent of it runs at its wire factor
// (`slowed`) or at full speed again.
bool SlowEnemyOf(engine::Collider* inWire, bool slowed);
// The turret: the first enemy part on the object or below it, inactive ones included.
EnemyPart* FirstPartIn(engine::GameObject* target);

}  // namespace game
