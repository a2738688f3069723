#pragma once
// One ground segment of the line: when placed (Awake, once its position is set) it picks
// its kind from where it stands and the line seed, and hands the shared meshes of that kind
// to the renderer and collider its template gave it, and the trackside mesh to its
// "Trackside" child. Reads the generator's save-zone spacing and station position.
#include "content/world/Ground.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
class MeshCollider;
}  // namespace engine

namespace content {

class GroundSegment : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshRenderer> ground, trackside;
  engine::Ref<engine::MeshCollider> collider;
  GroundKind kind;
  TracksideKind tracksideKind;

  void Awake() override;
};

}  // namespace content
