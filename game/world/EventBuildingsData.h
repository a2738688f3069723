#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace game {

// One special building at a fixed place on the line (a fort, a mine, a bridge camp): the
// world generator places one of `templates` at (x, 0, distanceMeter) on its first frame,
// unless a draw from 0 to 99 falls below chancePercent, the chance it is left out (0: always
// there, 100: never).
class EventBuildingsData : public engine::Behaviour {
 public:
  float distanceMeter = 0.0f;  // [world z]
  std::vector<const engine::Template*> templates;
  float x = 0.0f;              // [world x]
  int chancePercent = 0;       // [0, 100] percent chance that it is left out
};

}  // namespace game
