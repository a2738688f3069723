#include "game/items/WeaponHits.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

// The enemies' parts come with the enemies; until then nothing is an enemy.
bool IsEnemyPart(engine::Collider*) { return false; }
bool DamagePartOf(engine::Collider*, float) { return false; }
bool DamageBodyOf(engine::Collider*, float) { return false; }
bool BurnBodyOf(engine::Collider*, float) { return false; }
bool SlowEnemyOf(engine::Collider*, bool) { return false; }
bool DamageFirstPartIn(engine::GameObject*, float) { return false; }

}  // namespace game
