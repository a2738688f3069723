#pragma once

namespace game {

// The state dump's "weapons": the weapon in the hand (its type and state), the three
// ammunition pools, the burning fires and the placed turrets.
void RegisterWeaponsDump();

}  // namespace game
