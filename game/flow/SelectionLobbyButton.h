#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

// One entry of the lobby's class list: the class's name, a padlock shown for locked
// classes, and the button that selects it. The three parts are linked by the template that
// builds the entry ("Class Button"); the class window fills them in. No hooks.
class SelectionLobbyButton : public engine::Behaviour {
 public:
  engine::ui::Label* NameText() const { return _nameText.Get(); }
  engine::ui::Image* LockImage() const { return _lockImage.Get(); }
  engine::ui::Button* Button() const { return _button.Get(); }

  // Set up by the template.
  engine::Ref<engine::ui::Label> _nameText;
  engine::Ref<engine::ui::Image> _lockImage;
  engine::Ref<engine::ui::Button> _button;
};

}  // namespace game
