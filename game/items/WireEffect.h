#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks barbed wire: a released item that carries one goes to layer Wire instead of Item.
// What the wire does to enemies comes with the wire itself.
// Hooks: none yet.
class WireEffect : public engine::Behaviour {};

}  // namespace game
