/*
 * Builds the table that describes the world streaming config: one row per field with its key, unit
 * and allowed range, followed by a check that looks at several fields together. A row can judge
 * its own value only, so the load caused by a segment length, which also depends on
 * generateDistance, is tested in the closing function. The text after that function states the
 * same rule in words and has to change along with it.
 */
#include "game/world/WorldGeneratorConfig.h"

#include "engine/core/FieldTable.h"

namespace game {
namespace {
// Segments of one kind alive at once, ahead of and behind the player.
constexpr double kMaxSegments = 2000;
}  // namespace

// The table is a function-local static: the first call builds it and later calls return the same
// object, so the reference stays valid.
const engine::FieldTable<WorldGeneratorConfig>& WorldGeneratorConfig::Fields() {
  using engine::Need;
  using engine::Row;
  using C = WorldGeneratorConfig;
  // The required rows are the fields whose default of 0 lies below their minimum of 1, so a value
  // has to be authored for them.
  static const engine::FieldTable<WorldGeneratorConfig> table{
      "WorldGeneratorConfig",
      {
          Row("generateDistance", &C::generateDistance, "units", {1, 5000}, Need::Required),
          Row("groundBounds", &C::groundBounds, "units", {1, 10000}),
          Row("maxGroundGenerationPerUpdate", &C::maxGroundGenerationPerUpdate, "segments", {0, 1000}),
          Row("railsBounds", &C::railsBounds, "units", {0.5, 10000}),
          Row("maxRailsGenerationPerUpdate", &C::maxRailsGenerationPerUpdate, "segments", {0, 1000}),
          Row("saveZoneBounds", &C::saveZoneBounds, "units", {1, 1000000}, Need::Required),
          Row("maxSaveZoneGenerationPerUpdate", &C::maxSaveZoneGenerationPerUpdate, "zones", {0, 1000}),
          Row("saveZoneHalfSizeX", &C::saveZoneHalfSizeX, "units", {0, 1000}),
          Row("saveZoneHalfSizeZ", &C::saveZoneHalfSizeZ, "units", {0, 1000}),
          // Below 1 the run would have no save zone for the placement tests to measure against.
          Row("maxCount", &C::maxCount, "zones", {1, 1000}),
          Row("minEnemySaveZoneDistance", &C::minEnemySaveZoneDistance, "units", {0, 100000}),
          Row("smallProps", &C::smallProps),
          Row("bigProps", &C::bigProps),
          Row("enemiesProps", &C::enemiesProps),
          Row("buildings", &C::buildings),
          Row("endZonePosition", &C::endZonePosition, "world z", {1, 1000000}, Need::Required),
      },
      [](const WorldGeneratorConfig& c, const engine::FieldPath& p) {
        for (auto [key, bounds] : {std::pair{"groundBounds", c.groundBounds}, std::pair{"railsBounds", c.railsBounds}}) {
          // Segments cover generateDistance both ahead and behind, hence the factor 2. With
          // generateDistance 5000 and bounds 2 this gives 5000 segments and fails; bounds 5 gives
          // exactly 2000 and passes.
          const double segments = 2.0 * c.generateDistance / bounds;
          if (segments > kMaxSegments)
            p.Child(key).Fail("value " + engine::NumberText(bounds) + " keeps " + engine::NumberText(std::ceil(segments)) +
                              " segments alive within generateDistance " + engine::NumberText(c.generateDistance) +
                              "; allowed: at least " + engine::NumberText(2.0 * c.generateDistance / kMaxSegments) + " units");
        }
      },
      "groundBounds and railsBounds are each at least generateDistance / 1000, so that no more than 2000 segments of "
      "each are alive."};
  return table;
}

}  // namespace game
