#pragma once
#include <string>

#include "engine/core/Engine.h"

namespace engine::ui {
class Label;
}

namespace game {

// Shows a line of text for a few seconds. A second message within the duration replaces the
// text, and the first message's hide still comes at its own time.
class MessageDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Label> _messageText;
  float _messageDuration = 2.0f;  // [s]

  void ShowMessage(const std::string& message);
  void HideMessage();
};

}  // namespace game
