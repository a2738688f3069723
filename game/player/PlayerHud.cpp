/*
 * Matches the on-screen help to the input mode and to what the player is doing. The touch controls
 * are set once at the start, while the hint is chosen again each frame from the controller and
 * train state.
 */
#include "game/player/PlayerHud.h"

#include "game/player/Controller.h"
#include "game/train/Train.h"

namespace game {

void PlayerHud::Start() {
  const bool touch = Controller::instance && !Controller::instance->config.isPC;
  for (auto& g : touchControls)
    if (g) g->SetActive(touch);
}

void PlayerHud::Update() {
  if (!hint || !Controller::instance) return;
  const bool pc = Controller::instance->config.isPC;
  const Train* train = Train::instance;
  const char* text;
  // Tested before the plain seated case, which is also true with an empty tank. A walking player
  // gets the walking hint whatever the fuel.
  if (train && train->controll() && train->currentFuel <= 0.0f)
    text = pc ? "The tank is empty: bring coal to the firebox   S brake   Space stand up"
              : "The tank is empty: bring coal to the firebox   Stick down: brake   Jump: stand up";
  else if (train && train->controll())
    text = pc ? "W throttle   S brake   Space stand up" : "Stick up: throttle   Stick down: brake   Jump: stand up";
  else
    text = pc ? "WASD walk   Shift run   Space jump   Mouse look" : "Stick: walk   Drag: look   Jump";
  hint->text = text;
}

}  // namespace game
