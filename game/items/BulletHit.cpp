/*
 * Start arms a single timed call, and its only work is destroying the object.
 */
#include "game/items/BulletHit.h"

#include "engine/core/Engine.h"

namespace game {

void BulletHit::Start() { Invoke(&BulletHit::End, 2.0f); }

void BulletHit::End() { engine::Destroy(gameObject()); }

}  // namespace game
