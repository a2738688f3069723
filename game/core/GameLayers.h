#pragma once
// The game's physics layers, their names, and the one collision rule the game sets.
//
// RegisterLayers (at start-up, from content::Register) names the layers, so authored files
// (entity.json's groundMask, physics settings) can use the names. ApplyPhysicsRules sets the
// game's rules on the current engine's world; each run sets it up first (the main scene and
// the fixtures that build a run's tools without it).
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsSettings.h"

namespace game {

enum class Layer : int {
  Player = 6,
  Ground = 7,
  Item = 8,
  Enemy = 9,
  MolotovArea = 10,
  Train = 11,
  Zone = 12,
  FuelZone = 13,
  HandItem = 14,
  Wire = 17,
};

using engine::operator|;

void RegisterLayers();

// Gravity as the engine has it; a held item never shoves the player who carries it, and
// enemies pass through barbed wire.
engine::PhysicsSettings PhysicsRules();
void ApplyPhysicsRules();

}  // namespace game
