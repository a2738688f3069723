#include "game/enemies/EnemyHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void EnemyHealthBar::SetFillAmount(float amount) {
  _fillAmount = engine::Mathf::Clamp01(amount);
  if (!fill) return;
  // The strip's mesh is centred: scale it and slide it so its left end stays put. Seen
  // from the front (the container's -z side) the left end is at +x.
  const engine::Vector3 s = fill->localScale();
  fill->SetLocalScale({std::max(_fillAmount, 1e-4f), s.y, s.z});
  const engine::Vector3 p = fill->localPosition();
  fill->SetLocalPosition({width * 0.5f * (1.0f - _fillAmount), p.y, p.z});
}

void EnemyHealthBar::SetColor(const engine::Color& color) {
  _color = color;
  if (!fill) return;
  if (auto* r = fill->gameObject()->GetComponent<engine::MeshRenderer>()) r->material()->SetColor(color);
}

}  // namespace game
