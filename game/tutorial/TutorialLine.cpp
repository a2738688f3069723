/*
 * Draws a two-point line between the player and a target. Point 0 is rewritten from the player's
 * position every frame, while point 1 moves only through SetPosition. Without a line renderer each
 * method leaves everything as it is.
 */
#include "game/tutorial/TutorialLine.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/player/Controller.h"

namespace game {
namespace {
const engine::Vector3 kRaise(0.0f, 0.1f, 0.0f);
}

void TutorialLine::SetPosition(const engine::Vector3& position) {
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line) return;
  const engine::Vector3 p = position + kRaise;
  const engine::Vector3 d = line->GetPosition(1) - p;
  // The test compares squared length, so 1e-10 stands for a move of 0.00001 units.
  if (glm::dot(d, d) >= 1e-10f) line->SetPosition(1, p);
}

void TutorialLine::FollowPlayer() {
  engine::LineRenderer* line = _lineRenderer.Get();
  if (line && Controller::instance) line->SetPosition(0, Controller::instance->transform()->position() + kRaise);
}

void TutorialLine::Start() { FollowPlayer(); }

void TutorialLine::Update() {
  FollowPlayer();
  if (engine::LineRenderer* line = _lineRenderer.Get()) {
    engine::Material* m = line->material();
    m->mainTextureOffset.x -= kScrollSpeed * engine::Time::deltaTime;
  }
}

}  // namespace game
