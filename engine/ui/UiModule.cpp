/*
 * Turns the touches and mouse button held in Input into down, drag, up and click calls on
 * controls. BeginFrame drives it: a pointer id not yet in _pointers goes to Down, a known one to
 * Move, and one left unseen is erased and then passed to Up. The entry stored by Down ties these
 * steps together, since later calls go to its target and not to whatever lies under the pointer by
 * then. Input must be filled before BeginFrame runs.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/TouchPanel.h"

namespace engine::ui {
namespace {
constexpr int kMousePointer = -1;

// The control that takes a press on `hit`: it, or the nearest parent that handles pointers.
Control* HandlerFor(Control* hit) {
  if (!hit) return nullptr;
  // The search starts at the hit's own object and climbs; a disabled handler is passed over, so
  // the press can still reach an ancestor.
  for (Transform* t = hit->transform(); t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* ctl = dynamic_cast<Control*>(c.get()); ctl && ctl->isActiveAndEnabled() && ctl->HandlesPointer()) return ctl;
  return nullptr;
}

bool Live(Control* c) { return c && c->visible(); }
}  // namespace

UiModule::UiModule() {
  instance = this;
  ScriptedInput::SetHandler("click", [](const ScriptArgs& args) {
    if (!ClickControl(args.Word(0)))
      Log::Warning("click: no visible, interactable button or toggle named '" + args.Word(0) + "'");
  });
}

UiModule::~UiModule() {
  ScriptedInput::SetHandler("click", {});
  // A later module may have taken the slot, so only the current holder empties it.
  if (instance == this) instance = nullptr;
}

Control* UiModule::PressedBy(int pointerId) const {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return nullptr;
  // A target hidden since the press counts as not held, though its entry stays until the pointer
  // lifts.
  Control* c = it->second.target.Get();
  return Live(c) ? c : nullptr;
}

bool UiModule::IsPointerOverInterface(int pointerId) const {
  Control* c = PressedBy(pointerId);
  return c && !dynamic_cast<TouchPanel*>(c);
}

void UiModule::Down(int id, const Vector2& p) {
  Control* hit = Raycast(p);
  Control* target = HandlerFor(hit);
  Pointer& ptr = _pointers[id];
  // Stored even without a target: a press on empty space stays tracked, so sliding onto a control
  // later does not press it.
  ptr = Pointer{target, p, p, true};
  if (!target) return;
  PointerEventData e{id, p, Vector2(0.0f), p, hit ? hit->gameObject() : nullptr};
  target->OnPointerDown(e);
}

void UiModule::Move(int id, Pointer& ptr, const Vector2& p) {
  if (p == ptr.position) return;
  const Vector2 delta = p - ptr.position;
  // Updated before the target check, so the next delta covers one step even if the target was
  // hidden meanwhile.
  ptr.position = p;
  Control* target = ptr.target.Get();
  if (!Live(target)) return;
  Control* hit = Raycast(p);
  PointerEventData e{id, p, delta, ptr.pressPosition, hit ? hit->gameObject() : nullptr};
  target->OnDrag(e);
}

void UiModule::Up(int id, Pointer& ptr) {
  Control* target = ptr.target.Get();
  if (!Live(target)) return;
  // Cast afresh at the last position: a release elsewhere still gives the pressed control its up,
  // but no click.
  Control* hit = Raycast(ptr.position);
  PointerEventData e{id, ptr.position, Vector2(0.0f), ptr.pressPosition, hit ? hit->gameObject() : nullptr};
  target->OnPointerUp(e);
  // A click needs the release over the control that took the press (the up may have hidden it).
  if (Live(target) && HandlerFor(hit) == target) target->OnPointerClick(e);
}

void UiModule::BeginFrame() {
  for (auto& [id, ptr] : _pointers) ptr.seen = false;
  std::vector<int> lifted;

  for (const Touch& t : Input::touches()) {
    const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    auto it = _pointers.find(t.fingerId);
    if (it == _pointers.end()) {
      // A touch first met when already cancelled never pressed anything, so it must not start now.
      if (t.phase == TouchPhase::Canceled) continue;
      Down(t.fingerId, t.position);  // also a touch that landed and lifted within one frame
      it = _pointers.find(t.fingerId);
    } else {
      Move(t.fingerId, it->second, t.position);
    }
    // An ending touch stays unseen, so the sweep below lifts it in this same call; one that landed
    // and ended within the frame gets Down, then Up.
    it->second.seen = !ending;
  }

  // While the cursor is locked a mouse entry is not marked seen, so a press already held is
  // released by the sweep.
  if (routeMouse && Cursor::lockState != CursorLockMode::Locked) {
    const bool held = Input::GetKey(KeyCode::Mouse0);
    const Vector2 p = Input::mousePosition();
    auto it = _pointers.find(kMousePointer);
    if (it == _pointers.end()) {
      // Touch screens also report each finger as a mouse press; while fingers are down the
      // mouse starts nothing, or every tap would land twice.
      const bool fingersDown = !Input::touches().empty() ||
                               std::any_of(_pointers.begin(), _pointers.end(), [](const auto& p) { return p.first != kMousePointer; });
      // GetKeyDown catches a click pressed and released within one frame: held is already false,
      // so the entry is made unseen and lifted below.
      if (!fingersDown && (held || Input::GetKeyDown(KeyCode::Mouse0))) {
        Down(kMousePointer, p);
        _pointers[kMousePointer].seen = held;
      }
    } else {
      Move(kMousePointer, it->second, p);
      it->second.seen = held;
    }
  }

  for (auto& [id, ptr] : _pointers)
    if (!ptr.seen) lifted.push_back(id);
  // Ids are gathered first because the loop erases entries, and a hook run by Up may clear the
  // map, hence the new lookup for each id.
  for (int id : lifted) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) continue;
    // Copied because the erase destroys the entry that Up still has to read.
    Pointer ptr = it->second;
    _pointers.erase(it);  // before the hooks, which may start a new frame of their own
    Up(id, ptr);
  }
}

void UiModule::SceneUnloading() { _pointers.clear(); }

void UiModule::Dump(nlohmann::json& root) {
  nlohmann::json controls = nlohmann::json::array();
  for (Control* c : VisibleControls()) {
    nlohmann::json j = {{"kind", c->Kind()}, {"name", c->gameObject()->name}};
    if (std::string text = c->DumpText(); !text.empty()) j["text"] = std::move(text);
    if (auto* img = dynamic_cast<Image*>(c); img && img->sprite) j["sprite"] = img->sprite->name;
    if (!c->interactable) j["interactable"] = false;
    controls.push_back(std::move(j));
  }
  // The pointer count includes presses that found no control.
  root["ui"] = {{"controls", std::move(controls)}, {"pointers", _pointers.size()}};
}

}  // namespace engine::ui
