/*
 * Renumbers the bar's slots each frame, writing to a label or its active state only where it
 * differs.
 */
#include "game/ui/SlotNumbers.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace game {

void SlotNumbers::LateUpdate() {
  engine::Transform* bar = transform();
  int n = 0;
  for (int i = 0; i < bar->childCount(); ++i) {
    engine::GameObject* slot = bar->GetChild(i)->gameObject();
    if (slot->isDestroying()) continue;
    // Counted before the label lookup, so a slot without a "Number" child still uses up its
    // number, while one being destroyed does not.
    ++n;
    engine::Transform* t = slot->transform()->Find("Number");
    if (!t) continue;
    auto* label = t->gameObject()->GetComponent<engine::ui::Label>();
    const bool shown = showNumbers && n <= 9;
    if (t->gameObject()->activeSelf() != shown) t->gameObject()->SetActive(shown);
    if (label && shown) {
      const std::string key = std::to_string(n);
      if (label->text != key) label->text = key;
    }
  }
}

}  // namespace game
