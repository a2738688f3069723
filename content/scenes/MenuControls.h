#pragma once
// The labels and buttons the interface's panels are built from (the pause window, the
// lobby, the death screen, the end of the run), so they all read alike.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace content {

// A label filling its parent's rectangle unless placed.
inline engine::ui::Label* AddLabel(const char* name, engine::Transform* parent, const std::string& text, float size) {
  auto* l = engine::ui::AddControl<engine::ui::Label>(name, parent);
  l->text = text;
  l->fontSize = size;
  return l;
}

// A label of `box` centred at `at` (from the parent's centre).
inline engine::ui::Label* AddLabel(const char* name, engine::Transform* parent, const std::string& text, float size,
                                   const engine::Vector2& at, const engine::Vector2& box,
                                   engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter) {
  auto* l = AddLabel(name, parent, text, size);
  l->SetRect(engine::Vector2(0.5f), at, box);
  l->alignment = align;
  return l;
}

// A button of `size` centred at `at`, its text filling it.
inline engine::ui::Button* AddMenuButton(const char* name, engine::Transform* parent, const char* text,
                                         const engine::Vector2& at, const engine::Color& colour,
                                         const engine::Vector2& size) {
  auto* b = engine::ui::AddControl<engine::ui::Button>(name, parent);
  b->SetRect(engine::Vector2(0.5f), at, size);
  b->color = colour;
  AddLabel("Text", b->transform(), text, 44)->Stretch();
  return b;
}

}  // namespace content
