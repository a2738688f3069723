/*
 * Picks this segment's ground and trackside from its z on the line, then points its renderers and
 * collider at meshes shared through the kind caches.
 */
#include "content/world/GroundSegment.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/WorldGenerator.h"

namespace content {

void GroundSegment::Awake() {
  // These stand in when no generator exists: save zones 10000 apart, station at 30000.
  float span = 10000.0f, endZ = 30000.0f;
  if (const game::WorldGenerator* w = game::WorldGenerator::instance) {
    span = w->config.saveZoneBounds;
    endZ = w->config.endZonePosition;
  }
  const float z = transform()->position().z;
  kind = GroundKindAt(z, span, LineSeed());
  tracksideKind = TracksideKindAt(z, span, endZ, LineSeed());
  const GroundShape& shape = GroundShapeOf(kind);
  if (auto* r = ground.Get()) r->mesh = shape.mesh;
  if (auto* c = collider.Get()) c->mesh = shape.collision;
  if (auto* r = trackside.Get()) r->mesh = TracksideMesh(tracksideKind);
}

}  // namespace content
