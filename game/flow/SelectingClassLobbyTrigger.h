#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

class ClassSelectionLobby;

// The lobby's noticeboard volume: walking into it opens the class window. Leaving does
// nothing; the window stays until its close button is pressed. Hooks: OnTriggerEnter.
class SelectingClassLobbyTrigger : public engine::Behaviour {
 public:
  engine::Ref<ClassSelectionLobby> _classSelectionLobby;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
