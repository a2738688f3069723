/*
 * Builds and runs the lobby's class list. Start makes one button per authored class and then
 * selects the first; each click comes back through SelectClass, which stores the index and fills
 * the three text labels. Opening and closing the window also frees and locks the pointer. The
 * click handlers and the state dump entry hold this object, so OnDestroy takes both away.
 */
#include "game/flow/ClassSelectionLobby.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/SelectingClassLobbyTrigger.h"
#include "game/flow/SelectionLobbyButton.h"
#include "game/player/Controller.h"

namespace game {

const engine::FieldTable<ClassSelectionLobby::ClassInfo>& ClassSelectionLobby::ClassInfo::Fields() {
  using engine::Need;
  using engine::Row;
  using C = ClassSelectionLobby::ClassInfo;
  static const engine::FieldTable<C> table{
      "ClassInfo",
      {
          Row("ClassName", &C::ClassName, Need::Required),
          Row("Description", &C::Description),
          Row("UnlockedByDefault", &C::UnlockedByDefault),
          Row("StartingItems", &C::StartingItems),
      }};
  return table;
}

namespace {
// A missing component is reported as JSON null, otherwise as an array of x, y and z.
nlohmann::json Position(const engine::Behaviour* b) {
  if (!b) return nullptr;
  const engine::Vector3 p = b->transform()->position();
  return {p.x, p.y, p.z};
}
}  // namespace

void ClassSelectionLobby::Awake() {
  // The callback reads the live objects each time it runs and captures this, so it must be
  // unregistered before the object is gone.
  engine::StateDump::Register("lobby", [this](nlohmann::json& j) {
    const ClassInfo* c = currentClass();
    auto* timer = engine::FindObjectOfType<LevelTimer>();
    j = {{"currentClass", c ? nlohmann::json(c->ClassName) : nlohmann::json(nullptr)},
         {"windowShown", windowShown()},
         {"countdownText", timer && timer->_countdownText ? timer->_countdownText->text : std::string()},
         {"isPlayerInside", timer && timer->isPlayerInside()},
         {"startArea", Position(timer)},
         {"classTrigger", Position(engine::FindObjectOfType<SelectingClassLobbyTrigger>())}};
  });
}

void ClassSelectionLobby::OnDestroy() {
  // An entry may already have been destroyed along with its parent, so both the reference and its
  // button are tested first.
  for (auto& b : _buttons)
    if (b && b->Button()) b->Button()->onClick.RemoveAll(this);
  engine::StateDump::Unregister("lobby");
}

void ClassSelectionLobby::OnEnable() {
  // Paired with OnDisable, so switching the component off and on again does not leave the close
  // handler attached twice.
  if (auto* b = _closeWindow.Get()) b->onClick.Add(this, &ClassSelectionLobby::CloseWindow);
}

void ClassSelectionLobby::OnDisable() {
  if (auto* b = _closeWindow.Get()) b->onClick.Remove(this, &ClassSelectionLobby::CloseWindow);
}

void ClassSelectionLobby::Start() {
  engine::Transform* parent = _classModelContainer ? _classModelContainer->transform() : nullptr;
  // The position in _availableClasses serves as both the button's place and the index its click
  // selects, so the list must keep its order once the buttons exist.
  for (size_t i = 0; i < _availableClasses.size(); ++i) {
    const ClassInfo& info = _availableClasses[i];
    engine::GameObject* entry = engine::Instantiate(*_classButtonTemplate, parent);
    entry->name = "Class " + info.ClassName;  // scripts and tests click it by name
    auto* button = entry->GetComponent<SelectionLobbyButton>();
    _buttons.push_back(button);
    // The offset is added to the template's own position: with the default step the third entry (i
    // = 2) is moved by (0, -220).
    if (auto* control = entry->GetComponent<engine::ui::Control>())
      control->anchoredPosition = control->anchoredPosition + _buttonStep * static_cast<float>(i);
    if (auto* name = button->NameText()) name->text = info.ClassName;
    if (auto* lock = button->LockImage()) lock->gameObject()->SetActive(!info.UnlockedByDefault);
    if (auto* b = button->Button()) {
      b->interactable = info.UnlockedByDefault;
      const int index = static_cast<int>(i);
      // The index is captured by value because the loop variable is gone by the time of a click.
      b->onClick.Add(this, [this, index] { SelectClass(index); });
    }
  }
  // The first class is shown even when it is locked.
  if (!_availableClasses.empty()) SelectClass(0);
}

void ClassSelectionLobby::SelectClass(int index) {
  // An index out of range leaves the current choice as it was. Locks are not tested here; a locked
  // class is held back only by its button not being interactable.
  if (index < 0 || index >= static_cast<int>(_availableClasses.size())) return;
  _currentClass = index;
  const ClassInfo& info = _availableClasses[static_cast<size_t>(index)];
  engine::Log::Info("Class selected: " + info.ClassName);
  if (auto* l = classNameText.Get()) l->text = info.ClassName;
  if (auto* l = classDescriptionText.Get()) l->text = info.Description;
  if (auto* l = classStartingItemsText.Get()) l->text = info.StartingItems;
}

void ClassSelectionLobby::ShowWindow() {
  if (auto* c = _container.Get()) c->SetActive(true);
  // The free pointer goes to the buttons; the controller does not look with it meanwhile.
  if (Controller::instance) Controller::instance->UnlockCursor();
}

void ClassSelectionLobby::CloseWindow() {
  if (auto* c = _container.Get()) c->SetActive(false);
  if (Controller::instance) Controller::instance->LockCursor();
}

const ClassSelectionLobby::ClassInfo* ClassSelectionLobby::currentClass() const {
  if (_currentClass < 0) return nullptr;
  // SelectClass is the one place that sets the index, and it checks the range first. The pointer
  // leads into the vector, so it lasts only until the list changes.
  return &_availableClasses[static_cast<size_t>(_currentClass)];
}

bool ClassSelectionLobby::windowShown() const {
  const engine::GameObject* c = _container.Get();
  // A window that is active itself but sits under an inactive parent counts as not shown.
  return c && c->activeInHierarchy();
}

}  // namespace game
