#pragma once
// A behaviour with no logic of its own: it may sit on scene objects and has no effect. The
// cone cast itself is ConeCastExtension::ConeCastAll. Hooks: none.
#include "engine/core/Component.h"

namespace game {

class ConeCastExstension : public engine::Behaviour {};

}  // namespace game
