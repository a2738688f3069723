#pragma once
#include <string>

#include "engine/ui/Label.h"
#include "game/player/Inventory.h"

namespace game {

// Hides the inventory's two hover labels (name and tags); every item that is used up does.
inline void HideHoverLabels() {
  Inventory* inv = Inventory::instance;
  if (!inv) return;
  if (engine::ui::Label* l = inv->itemNameText.Get()) l->gameObject()->SetActive(false);
  if (engine::ui::Label* l = inv->itemTagsText.Get()) l->gameObject()->SetActive(false);
}

// An item name with each two-character marker backslash-"n" turned into a line break.
inline std::string WithLineBreaks(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

}  // namespace game
