#pragma once
#include <string>

#include "game/items/Item.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// The tuning of one enemy kind (content/config/enemies.json, `enemyDatas`). An enemy finds
// its record by its `id`; the ids "zombie", "vampire", "wolf", "oboroten" (the werewolf)
// and "bandit" also pick the attack and death sounds.
struct EnemyData {
  Item::ItemType itemType = static_cast<Item::ItemType>(0);  // carried; no enemy reads it
  std::string id;                      // matches Enemy::id
  float health = 100.0f;               // [hp] starting and maximum health
  float speed = 10.0f;                 // rigid-body mode: driving speed
  float damage = 25.0f;                // [hp] dealt to the player per attack
  float damageDelay = 1.5f;            // [s] between two attacks
  float damageRadius = 4.0f;           // [m] attack distance, and the reach of a shot
  float distanceTarget = 50.0f;        // [m] chase distance at night
  bool rangeAttack = false;            // true: a shot (bandits); false: a melee blow
  float jumpForce = 50.0f;             // [N s] rigid-body mode: upward impulse of a jump
  float jumpDelay = 0.5f;              // [s] after a jump before the next
  float navSpeed = 4.0f;               // [m/s] navigation mode: agent speed
  float stopDistance = 1.0f;           // [m] the agent's stopping distance
  int price = 0;                       // carried; no enemy reads it
  float daySpeedMultiplier = 1.0f;     // factor on speed by day
  float dayDamageMultiplier = 1.0f;    // factor on melee damage by day
  float dayTargetDistanceMultiplier = 0.5f;  // factor on distanceTarget by day
  float wireSlowSpeedMultiplier = 0.4f;      // speed factor inside barbed wire

  static const engine::FieldTable<EnemyData>& Fields();  // units and limits: EnemyData.cpp
};

}  // namespace game
