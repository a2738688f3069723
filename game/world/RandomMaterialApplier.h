#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Gives an object one of a few looks: one material drawn at random from availableMaterials
// goes to every renderer of targetRenderers. Props share a handful of materials, so copies
// with the same look still draw together.
// Hooks: Start (ApplyRandomMaterial once).
class RandomMaterialApplier : public engine::Behaviour {
 public:
  std::vector<engine::MaterialPtr> availableMaterials;
  std::vector<engine::Ref<engine::MeshRenderer>> targetRenderers;

  // Warns and changes nothing when there is no material or no renderer to paint.
  void ApplyRandomMaterial();

  void Start() override { ApplyRandomMaterial(); }
};

}  // namespace game
