/*
 * Registers a callback that builds the "weapons" entry of the state dump. It captures nothing and
 * looks up the hand, the fires and the turrets when it runs, so it holds no pointer to an object
 * that a scene change could destroy.
 */
#include "game/items/WeaponsDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/items/AutoTurret.h"
#include "game/items/Gun.h"
#include "game/items/MolotovArea.h"
#include "game/items/Revolver.h"
#include "game/items/Riffle.h"
#include "game/items/Shotgun.h"
#include "game/items/Weapon.h"
#include "game/player/Inventory.h"

namespace game {
namespace {

nlohmann::json V3(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

// Gives null when there is no inventory, no current slot, an unselected slot, or a held item that
// is neither a Gun nor a Weapon.
nlohmann::json Hand() {
  Inventory* inv = Inventory::instance;
  InventorySlot* slot = inv ? inv->currentSlot.Get() : nullptr;
  Item* hand = slot && slot->selected() ? slot->handItem.Get() : nullptr;
  // A dynamic_cast of a null pointer gives null, so an empty hand passes both tests without a
  // check of its own.
  if (auto* gun = dynamic_cast<Gun*>(hand))
    return {{"type", Item::ItemTypeName(gun->itemType)}, {"magazineBullets", gun->magazine()}, {"magazineCapacity", gun->magazineCapacity()},
            {"bullets", gun->bullets()}, {"lockShoot", gun->locked()}, {"delayForShot", gun->waitingForShot()},
            {"canAttack", gun->CanAttack()}, {"needToRecharge", gun->NeedToRecharge()}, {"shots", gun->shotsFired()}};
  // "canAttack" is the bare lockout flag, while "ready" also looks at the swing. Between the press
  // and the hit test the base weapon shows canAttack true, attackMoment true and ready false.
  if (auto* weapon = dynamic_cast<Weapon*>(hand))
    return {{"type", Item::ItemTypeName(weapon->itemType)}, {"canAttack", weapon->canAttackNow()},
            {"attackMoment", weapon->swinging()}, {"ready", weapon->CanAttack()}};
  return nullptr;
}

}  // namespace

void RegisterWeaponsDump() {
  engine::StateDump::Register("weapons", [](nlohmann::json& j) {
    nlohmann::json fires = nlohmann::json::array();
    // Without a current engine the search is skipped and the list stays an empty array.
    if (engine::Engine::current)
      for (MolotovArea* f : engine::FindObjectsOfType<MolotovArea>())
        fires.push_back({{"position", V3(f->transform()->position())}, {"damage", f->damage}, {"dying", f->dying()},
                         {"age", f->age()}});
    nlohmann::json turrets = nlohmann::json::array();
    if (engine::Engine::current)
      for (AutoTurret* a : engine::FindObjectsOfType<AutoTurret>()) {
        // May be null when the turret has no target; the entry then holds null in place of a name.
        engine::GameObject* target = a->target();
        turrets.push_back({{"position", V3(a->transform()->position())}, {"bullets", a->bullets},
                           {"target", target ? nlohmann::json(target->name) : nlohmann::json(nullptr)},
                           {"fireCooldown", a->cooldown()}});
      }
    // The pools are static counters, so they are reported even when no gun exists.
    j = {{"hand", Hand()},
         {"pools", {{"revolver", Revolver::globalBullets}, {"shotgun", Shotgun::globalBullets}, {"riffle", Riffle::globalBullets}}},
         {"fires", fires},
         {"turrets", turrets}};
  });
}

}  // namespace game
