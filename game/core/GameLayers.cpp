#include "game/core/GameLayers.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/WorldLabel.h"

namespace game {

void RegisterLayers() {
  using engine::LayerMask;
  LayerMask::RegisterName(Layer::Player, "Player");
  LayerMask::RegisterName(Layer::Ground, "Ground");
  LayerMask::RegisterName(Layer::Item, "Item");
  LayerMask::RegisterName(Layer::Enemy, "Enemy");
  LayerMask::RegisterName(Layer::MolotovArea, "MolotovArea");
  LayerMask::RegisterName(Layer::Train, "Train");
  LayerMask::RegisterName(Layer::Zone, "Zone");
  LayerMask::RegisterName(Layer::FuelZone, "FuelZone");
  LayerMask::RegisterName(Layer::HandItem, "HandItem");
  LayerMask::RegisterName(Layer::Wire, "Wire");
  // World labels hide behind the world's solid things, not behind the player, items or
  // enemies.
  engine::ui::WorldLabel::occluders = LayerMask::Of(engine::Layer::Default) | Layer::Ground | Layer::Train;
}

engine::PhysicsSettings PhysicsRules() {
  engine::PhysicsSettings s;
  s.ignoredLayerPairs.emplace_back(static_cast<int>(Layer::HandItem), static_cast<int>(Layer::Player));
  // Enemies walk through barbed wire (its trigger, on layer Zone, slows them) instead of
  // shoving it aside.
  s.ignoredLayerPairs.emplace_back(static_cast<int>(Layer::Wire), static_cast<int>(Layer::Enemy));
  return s;
}

void ApplyPhysicsRules() {
  if (engine::PhysicsModule* m = engine::PhysicsModule::instance()) m->world().Apply(PhysicsRules());
}

}  // namespace game
