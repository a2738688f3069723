/*
 * Makes a single random draw per call, before the loop, so the renderers painted by that call all
 * match.
 */
#include "game/world/RandomMaterialApplier.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void RandomMaterialApplier::ApplyRandomMaterial() {
  if (availableMaterials.empty()) {
    engine::Log::Warning(gameObject()->name + ": RandomMaterialApplier has no materials to choose from.");
    return;
  }
  if (targetRenderers.empty()) {
    engine::Log::Warning(gameObject()->name + ": RandomMaterialApplier has no renderers to paint.");
    return;
  }
  const engine::MaterialPtr& chosen =
      availableMaterials[size_t(engine::Random::Range(0, int(availableMaterials.size())))];
  // Entries whose renderer is gone are skipped; a list holding only such entries changes nothing
  // and gives no warning.
  for (auto& r : targetRenderers)
    if (engine::MeshRenderer* renderer = r.Get()) renderer->sharedMaterial = chosen;
}

}  // namespace game
