/*
 * Recomputes the row's position, anchors and cell size every frame from the bar's present
 * children.
 */
#include "game/ui/SlotBarLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Control.h"

namespace game {

void SlotBarLayout::LateUpdate() {
  engine::Transform* bar = transform();
  const int n = bar->childCount();
  // Three slots span 3 * 120 + 2 * 14 = 388 units, so their centres lie at -134, 0 and 134.
  const float width = static_cast<float>(n) * cellSize + static_cast<float>(n > 0 ? n - 1 : 0) * spacing;
  float x = -width * 0.5f + cellSize * 0.5f;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* g = bar->GetChild(i)->gameObject();
    if (g->isDestroying()) continue;
    if (auto* c = g->GetComponent<engine::ui::Control>()) {
      c->anchorMin = c->anchorMax = engine::Vector2(0.5f);
      c->anchoredPosition = engine::Vector2(x, 0.0f);
      c->sizeDelta = engine::Vector2(cellSize);
    }
    x += cellSize + spacing;
  }
}

}  // namespace game
