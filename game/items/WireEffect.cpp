/*
 * Slows an enemy on entering the trigger and restores its speed on leaving, through SlowEnemyOf.
 */
#include "game/items/WireEffect.h"

#include "game/items/WeaponHits.h"

namespace game {

void WireEffect::OnTriggerEnter(engine::Collider& other) { SlowEnemyOf(&other, true); }

void WireEffect::OnTriggerExit(engine::Collider& other) { SlowEnemyOf(&other, false); }

}  // namespace game
