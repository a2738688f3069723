/*
 * Gives the ground mask its name in a field table, built once on first use.
 */
#include "game/player/EntityConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<EntityConfig>& EntityConfig::Fields() {
  static const engine::FieldTable<EntityConfig> table{"EntityConfig", {engine::Row("groundMask", &EntityConfig::groundMask)}};
  return table;
}

}  // namespace game
