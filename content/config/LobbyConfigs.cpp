/*
 * Binds the lobby's authored keys to struct members, with units and limits for the countdown's
 * numbers. Each table is a function-local static, so it is built on the first call and the
 * returned reference stays valid after that.
 */
#include "content/config/LobbyConfigs.h"

#include "engine/core/FieldTable.h"

namespace content {

const engine::FieldTable<LobbyCountdown>& LobbyCountdown::Fields() {
  using engine::Row;
  using C = LobbyCountdown;
  // The lower limit of 0.001 keeps zero out of the countdown and the scale; the other two may be
  // 0.
  static const engine::FieldTable<LobbyCountdown> table{
      "LobbyCountdown",
      {
          Row("countdownDuration", &C::countdownDuration, "s", {0.001, 600}),
          Row("popAnimationDuration", &C::popAnimationDuration, "s", {0, 60}),
          Row("scaleMultiplier", &C::scaleMultiplier, "", {0.001, 100}),
          Row("delayAfterEndTimer", &C::delayAfterEndTimer, "s", {0, 60}),
      }};
  return table;
}

const engine::FieldTable<LobbyConfig>& LobbyConfig::Fields() {
  using engine::Need;
  using engine::Row;
  static const engine::FieldTable<LobbyConfig> table{
      "LobbyConfig",
      {
          Row("classes", &LobbyConfig::classes, Need::Required),
          Row("countdown", &LobbyConfig::countdown),
      },
      [](const LobbyConfig& c, const engine::FieldPath& p) {
        // Catches a list that is there but has no entries.
        if (c.classes.empty()) p.Child("classes").Fail("value [] is empty; allowed: at least one class for the class window");
      },
      "classes lists at least one class."};
  return table;
}

}  // namespace content
