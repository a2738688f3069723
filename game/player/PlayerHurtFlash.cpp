/*
 * Turns damage events into a red overlay whose strength lives in _alpha. OnDamaged raises it,
 * Update lowers it, and both pass it to the image through Apply.
 */
#include "game/player/PlayerHurtFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"

namespace game {

void PlayerHurtFlash::OnEnable() {
  Player::onDamaged.Add(this, &PlayerHurtFlash::OnDamaged);
  Apply();
}

void PlayerHurtFlash::OnDisable() { Player::onDamaged.Remove(this, &PlayerHurtFlash::OnDamaged); }

void PlayerHurtFlash::OnDamaged(float damage) {
  if (damage <= 0.0f) return;
  const float k = fullDamage > 0.0f ? std::min(damage / fullDamage, 1.0f) : 1.0f;
  // A blow of 20 with the default settings gives 0.4 + 0.45 * 0.5 = 0.625; the max keeps a weaker
  // blow from dimming a stronger glow.
  _alpha = std::max(_alpha, minAlpha + (maxAlpha - minAlpha) * k);
  Apply();
}

void PlayerHurtFlash::Update() {
  if (_alpha <= 0.0f) return;
  // The defaults lose 0.85 / 0.6, about 1.42 per second, so weaker glows end sooner.
  const float rate = fadeSeconds > 0.0f ? maxAlpha / fadeSeconds : 1e9f;
  _alpha = std::max(0.0f, _alpha - rate * engine::Time::unscaledDeltaTime);
  Apply();
}

void PlayerHurtFlash::Apply() {
  engine::ui::Image* img = image.Get();
  if (!img) return;
  img->color.a = _alpha;
  const bool show = _alpha > 0.0f;
  if (img->gameObject()->activeSelf() != show) img->gameObject()->SetActive(show);
}

}  // namespace game
