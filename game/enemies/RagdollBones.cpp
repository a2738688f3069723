#include "game/enemies/RagdollBones.h"

#include "engine/core/Transform.h"

namespace game {

void RagdollBones::SetBones(const std::vector<engine::Transform*>& bones) {
  // A shorter source list poses what it can rather than reading past its end.
  for (size_t i = 0; i < Bones.size() && i < bones.size(); ++i)
    if (Bones[i] && bones[i]) Bones[i]->SetPositionAndRotation(bones[i]->position(), bones[i]->rotation());
}

}  // namespace game
