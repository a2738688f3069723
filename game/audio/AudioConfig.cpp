/*
 * Lets the single sound entries be reached by name as well as through their accessors. One static
 * table pairs each name with a pointer to a member; EntryNames lists its names and Entry applies
 * the matching pointer to its own object. As the table holds no object addresses, all AudioConfig
 * instances can share it.
 */
#include "game/audio/AudioConfig.h"

namespace game {

// A new single entry needs a row here besides its field and accessor; without one, Entry returns
// nullptr for its name and EntryNames leaves it out. The array _walking has no row because its
// type does not fit Row::field.
const std::vector<AudioConfig::Row>& AudioConfig::Rows() {
  static const std::vector<Row> rows = {
      {"ShovelSwing", &AudioConfig::_shovelSwing},
      {"ShovelHit", &AudioConfig::_shovelHit},
      {"RevolverShot", &AudioConfig::_revolverShot},
      {"RevolverReload", &AudioConfig::_revolverReload},
      {"ShotgunShot", &AudioConfig::_shotgunShot},
      {"ShotgunReload", &AudioConfig::_shotgunReload},
      {"RifleShot", &AudioConfig::_rifleShot},
      {"RifleReload", &AudioConfig::_rifleReload},
      {"MolotovSwing", &AudioConfig::_molotovSwing},
      {"MolotovBreak", &AudioConfig::_molotovBreak},
      {"MolotovBurningGround", &AudioConfig::_molotovBurningGround},
      {"BulletMetalHit", &AudioConfig::_bulletMetalHit},
      {"TurretShoot", &AudioConfig::_turretShoot},
      {"TrainFuelAdded", &AudioConfig::_trainFuelAdded},
      {"TrainEngine", &AudioConfig::_trainEngine},
      {"WeldingToTheTrain", &AudioConfig::_weldingToTheTrain},
      {"ZombieVampireBanditDeath", &AudioConfig::_zombieVampireBanditDeath},
      {"ZombieAttack", &AudioConfig::_zombieAttack},
      {"VampireAttack", &AudioConfig::_vampireAttack},
      {"WerewolfAttack", &AudioConfig::_werewolfAttack},
      {"WerewolfDeath", &AudioConfig::_werewolfDeath},
      {"WolfAttack", &AudioConfig::_wolfAttack},
      {"WolfDeath", &AudioConfig::_wolfDeath},
      {"Jumping", &AudioConfig::_jumping},
      {"Death", &AudioConfig::_death},
      {"PlayerHurt", &AudioConfig::_playerHurt},
      {"PuttingItemIntoBag", &AudioConfig::_puttingItemIntoBag},
      {"TakingItemOutBag", &AudioConfig::_takingItemOutBag},
      {"TakingItemToInventory", &AudioConfig::_takingItemToInventory},
      {"UsedSnakeOil", &AudioConfig::_usedSnakeOil},
      {"Pin", &AudioConfig::_pin},
      {"SellItem", &AudioConfig::_sellItem},
      {"BuyItem", &AudioConfig::_buyItem},
      {"CollectMoney", &AudioConfig::_collectMoney},
      {"StartMoveObject", &AudioConfig::_startMoveObject},
      {"DropObject", &AudioConfig::_dropObject},
      {"StartWind", &AudioConfig::_startWind},
      {"End", &AudioConfig::_end},
      {"ZombieChase", &AudioConfig::_zombieChase},
      {"ChaseBandits", &AudioConfig::_chaseBandits},
      {"Night", &AudioConfig::_night},
  };
  return rows;
}

const std::vector<std::string>& AudioConfig::EntryNames() {
  // Built once, on the first call, in the order of the rows.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Row& r : Rows()) n.emplace_back(r.name);
    return n;
  }();
  return names;
}

AudioConfig::AudioConfigData* AudioConfig::Entry(std::string_view name) {
  // Names must match exactly, case included: "Pin" finds _pin, "pin" finds nothing. The pointer
  // leads into this object, so writes through it show in the accessors, and it must not outlive
  // the object.
  for (const Row& r : Rows())
    if (name == r.name) return &(this->*r.field);
  return nullptr;
}

}  // namespace game
