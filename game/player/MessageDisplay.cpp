/*
 * Writes a message to the label, shows it, and schedules the hiding with a delayed Invoke.
 */
#include "game/player/MessageDisplay.h"

#include "engine/ui/Label.h"

namespace game {

void MessageDisplay::ShowMessage(const std::string& message) {
  auto* label = _messageText.Get();
  // Without a label no hide is scheduled either.
  if (!label) return;
  label->text = message;
  label->gameObject()->SetActive(true);
  Invoke(&MessageDisplay::HideMessage, _messageDuration);
}

void MessageDisplay::HideMessage() {
  if (auto* label = _messageText.Get()) label->gameObject()->SetActive(false);
}

}  // namespace game
