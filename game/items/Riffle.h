#pragma once
#include "game/items/Gun.h"

namespace game {

// The rifle: slow to fire and reload, strong far away; logs "shot" and what it hit.
// Reads GunConfig::riffle; its spare bullets are the pool every rifle shares.
class Riffle : public Gun {
 public:
  // The pool of spare bullets of every rifle: process-wide, unsaved, kept across scene
  // loads; ammunition boxes fill it.
  static inline int globalBullets = 0;

  int bullets() const override { return globalBullets; }
  void SetBullets(int value) override { globalBullets = value; }
  const GunConfig::GunData& data() const override { return config.riffle; }

 protected:
  void Shot() override;
  void StartRecharge() override;
};

}  // namespace game
