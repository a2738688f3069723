#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

// The bones of an enemy's figure (head, torso, limbs), on the live enemy and on its
// corpse: both lists name the same bones in the same order, so a death copies the dying
// pose onto the remains.
// Hooks: none.
class RagdollBones : public engine::Behaviour {
 public:
  // --- authored --- transforms of this object's own tree
  std::vector<engine::Transform*> Bones;

  // Sets bone i of this list to the world position and rotation of bone i of `bones`,
  // for every bone of this list that has a partner.
  void SetBones(const std::vector<engine::Transform*>& bones);
};

}  // namespace game
