#pragma once
// The "Player" template (the first-person body with its camera) and the player's HUD.
//
// Tree: "Player" (tag "Player", layer Player: rigid body, capsule with the friction
// material, Controller, Player) with the children "cam" (camera pivot: Camera, listener,
// the "Run" animator and CameraEffector) and "Ground Checker" (the point at the feet).
// SpawnPlayer also builds the "Player HUD" canvas (crosshair, stamina bar, hint line and the
// touch controls: joystick, jump button, touch-look panel) and links it to the controller.
#include "engine/core/Math.h"
#include "game/player/ControllerConfig.h"
#include "game/player/EntityConfig.h"

namespace engine {
class GameObject;
}

namespace content {
void RegisterPlayerTemplate();
// Builds the player standing with its feet at `feet`, facing `yawDegrees` about +y.
engine::GameObject* SpawnPlayer(const engine::Vector3& feet, float yawDegrees, const game::ControllerConfig& config,
                                const game::EntityConfig& entityConfig);
}  // namespace content
