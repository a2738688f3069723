#pragma once
// The first run's tutorial in the main scene: the Tutorial behaviour, its task label at the
// top of the screen (clear of the key hints and the health bar at 16:9, 4:3 and 20:9), the
// scrolling guide line, the tutorial's gold bar on the supply table (only while the
// tutorial is unfinished) and its four fixed places: the gold bar's, the first save zone's
// sell bin and the coal on its store's counter (found once the world has made them), and
// the train's fuel zone.
#include "engine/core/GameObject.h"

namespace content {

void BuildTutorial(engine::GameObject* train);

// Where the tutorial's gold bar lies on the supply table.
inline constexpr float kTutorialGoldX = 5.3f, kTutorialGoldY = 0.9f, kTutorialGoldZ = -5.0f;

}  // namespace content
