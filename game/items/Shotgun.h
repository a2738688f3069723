#pragma once
#include "game/items/Gun.h"

namespace game {

// The shotgun: a heavy blow up close that fades fast; logs "shot" and what it hit.
// Reads GunConfig::shotgun; its spare bullets are the pool every shotgun shares.
class Shotgun : public Gun {
 public:
  // The pool of spare bullets of every shotgun: process-wide, unsaved, kept across scene
  // loads; ammunition boxes fill it.
  static inline int globalBullets = 0;

  int bullets() const override { return globalBullets; }
  void SetBullets(int value) override { globalBullets = value; }
  const GunConfig::GunData& data() const override { return config.shotgun; }

 protected:
  void Shot() override;
  void StartRecharge() override;
};

}  // namespace game
