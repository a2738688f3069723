#pragma once
#include "game/items/Gun.h"

namespace game {

// The revolver: quick and light, six in the cylinder.
// Reads GunConfig::revolver; its spare bullets are the pool every revolver shares.
class Revolver : public Gun {
 public:
  // The pool of spare bullets of every revolver: process-wide, unsaved, kept across scene
  // loads; ammunition boxes fill it.
  static inline int globalBullets = 0;

  int bullets() const override { return globalBullets; }
  void SetBullets(int value) override { globalBullets = value; }
  const GunConfig::GunData& data() const override { return config.revolver; }

 protected:
  void Shot() override;
  void StartRecharge() override;
};

}  // namespace game
