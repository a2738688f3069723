#pragma once
#include "engine/core/Engine.h"

namespace game {

// The player as the rest of the game finds it: one live instance whose position drives the
// world streaming and the end zone. For now it only rides wherever its object is put (the
// locomotive's cab); the controller and the vitals (health, money, death) join it later.
// Hooks: Awake (takes the instance slot), OnDestroy (frees it).
class Player : public engine::Behaviour {
 public:
  static inline Player* instance = nullptr;

  engine::Vector3 position() const;
  // Brings a dead player back; health and the death panel come with the vitals.
  void Revive();
  int revives() const { return _revives; }

  void Awake() override;
  void OnDestroy() override;

 private:
  int _revives = 0;
};

}  // namespace game
