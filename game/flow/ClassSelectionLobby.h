#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

class SelectionLobbyButton;

// The lobby's class window: lists the player classes as buttons (locked ones show a padlock
// and ignore clicks), shows the selected class's name, description and starting items, and
// frees the pointer while it is open. The choice is shown only; nothing keeps it or passes
// it to the run. Hooks: Awake (state dump), OnEnable/OnDisable (close button), Start
// (builds the list and selects the first class), OnDestroy. The classes are authored in
// content/config/lobby.json.
class ClassSelectionLobby : public engine::Behaviour {
 public:
  struct ClassInfo {
    std::string ClassName;
    std::string Description;
    bool UnlockedByDefault = true;  // the class can be chosen
    std::string StartingItems;
    static const engine::FieldTable<ClassInfo>& Fields();  // ClassSelectionLobby.cpp
  };

  // --- authored ---
  std::vector<ClassInfo> _availableClasses;  // in display order
  engine::Ref<engine::ui::Label> classNameText;
  engine::Ref<engine::ui::Label> classDescriptionText;
  engine::Ref<engine::ui::Label> classStartingItemsText;
  const engine::Template* _classButtonTemplate = nullptr;  // builds a SelectionLobbyButton
  engine::Ref<engine::GameObject> _classModelContainer;    // the buttons' parent
  engine::Vector2 _buttonStep{0.0f, -110.0f};  // [canvas units] from one button to the next
  engine::Ref<engine::ui::Button> _closeWindow;
  engine::Ref<engine::GameObject> _container;  // the window, shown and hidden

  // Shows the window and frees the pointer (desktop mode).
  void ShowWindow();
  // Hides the window and locks the pointer again (desktop mode).
  void CloseWindow();
  void SelectClass(int index);

  // The class selected now, or nullptr before the list is built.
  const ClassInfo* currentClass() const;
  bool windowShown() const;
  const std::vector<engine::Ref<SelectionLobbyButton>>& buttons() const { return _buttons; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int _currentClass = -1;  // index into _availableClasses
  std::vector<engine::Ref<SelectionLobbyButton>> _buttons;
};

}  // namespace game
