#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace game {

// The red glow at the edges of the screen when the player is hurt: every Player::Damage
// lights it (harder blows redder) and it fades away in real time, so it also fades over the
// death screen and the pause window. The image is shown only while it glows.
// Hooks: OnEnable / OnDisable (Player::onDamaged), Update.
class PlayerHurtFlash : public engine::Behaviour {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Image> image;  // a full-screen vignette, its colour's alpha animated
  float minAlpha = 0.4f;                 // [0..1] a graze
  float maxAlpha = 0.85f;                // [0..1] a blow of `fullDamage` or more
  float fullDamage = 40.0f;              // [hp]
  float fadeSeconds = 0.6f;              // [s] from maxAlpha to nothing

  float alpha() const { return _alpha; }
  void OnDamaged(float damage);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();
  float _alpha = 0.0f;
};

}  // namespace game
