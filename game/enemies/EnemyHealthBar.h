#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// The fill of an enemy's floating health bar: a coloured strip (`fill`, drawn unlit) that
// shrinks from its right end as fillAmount falls. The container it sits in faces the
// camera (Enemy does that).
// Hooks: none; SetFillAmount and SetColor act at once.
class EnemyHealthBar : public engine::Behaviour {
 public:
  // --- authored ---
  engine::Transform* fill = nullptr;  // the strip; its full width is `width`
  float width = 1.0f;                 // [m]

  float fillAmount() const { return _fillAmount; }
  const engine::Color& color() const { return _color; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  void SetColor(const engine::Color& color);

 private:
  float _fillAmount = 1.0f;
  engine::Color _color{0.0f, 1.0f, 0.0f, 1.0f};
};

}  // namespace game
