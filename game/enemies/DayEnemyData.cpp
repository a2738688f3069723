/*
 * Draws enemy kinds by weight and maps both roster structs to named, range-limited fields.
 * SumChances has to run before a draw, because GetRandomEnemy scales its random number by
 * chanceSum and PickEnemy then walks the entries to find whose share it fell in. Kinds are stored
 * in data as names, which one name table translates in both directions.
 */
#include "game/enemies/DayEnemyData.h"

#include <array>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {
using EnemyType = DayEnemyProperty::EnemyType;
// Indexed by the enum's number, so the order must match EnemyType; a swap here would silently
// change which kind a stored name loads as.
constexpr std::array<const char*, DayEnemyProperty::kEnemyTypeCount> kNames = {
    "Zombie", "ZombieAngry", "Bandit", "Vampire", "Wolf", "Werewolf",
    "Zombie2", "Zombie3", "Bandit2", "Bandit3", "Wolf2", "Wolf3"};
}  // namespace

const char* DayEnemyProperty::EnemyTypeName(EnemyType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kEnemyTypeCount ? kNames[static_cast<size_t>(i)] : "";
}

void DayEnemyData::SumChances() {
  for (const DayEnemyProperty& e : enemies) chanceSum += e.chanceValue;
}

EnemyType DayEnemyData::GetRandomEnemy() const {
  if (enemies.size() == 1) return enemies.front().enemyType;
  return PickEnemy(engine::Random::Range(0.0f, chanceSum));
}

// Weights 5, 3 and 2 give running totals 5, 8 and 10: r = 4.9 picks the first entry, r = 5 the
// second, r = 9 the third. A zero weight does not raise the total, so with r at 0 or above that
// entry cannot be picked.
EnemyType DayEnemyData::PickEnemy(float r) const {
  float total = 0.0f;
  for (const DayEnemyProperty& e : enemies) {
    total += e.chanceValue;
    if (r < total) return e.enemyType;
  }
  engine::Log::Error("GetRandomEnemy() Error");
  return EnemyType::Zombie;
}

}  // namespace game

namespace engine {
// An enemy kind by its name ("Zombie", "Wolf3").
template <>
struct FieldCodec<game::DayEnemyProperty::EnemyType> {
  // This list is typed out separately from kNames and needs the same edit when a kind is added.
  static std::string Allowed(Limits, std::string_view) { return "an enemy kind (Zombie, ZombieAngry, Bandit, Vampire, Wolf, Werewolf, Zombie2, Zombie3, Bandit2, Bandit3, Wolf2, Wolf3)"; }
  static void Read(const nlohmann::json& v, game::DayEnemyProperty::EnemyType& out, Limits, const std::string& allowed,
                   const FieldPath& p) {
    if (!v.is_string()) p.Refuse(v, "is not a text", allowed);
    const std::string name = v.get<std::string>();
    // The match is exact, including case, and the index found becomes the enum value: "Wolf3" at
    // index 11 is Wolf3.
    for (size_t i = 0; i < game::kNames.size(); ++i)
      if (name == game::kNames[i]) {
        out = static_cast<game::DayEnemyProperty::EnemyType>(i);
        return;
      }
    p.Refuse(v, "is not an enemy kind", allowed);
  }
  static nlohmann::json Write(game::DayEnemyProperty::EnemyType t) { return std::string(game::DayEnemyProperty::EnemyTypeName(t)); }
};
}  // namespace engine

namespace game {

const engine::FieldTable<DayEnemyProperty>& DayEnemyProperty::Fields() {
  using engine::Need;
  using engine::Row;
  // A function-local static is built on the first call, so it does not depend on the
  // initialisation order of other source files.
  static const engine::FieldTable<DayEnemyProperty> table{
      "DayEnemyProperty",
      {
          Row("enemyType", &DayEnemyProperty::enemyType, Need::Required),
          Row("chanceValue", &DayEnemyProperty::chanceValue, "", {0, 1000000}, Need::Required),
      }};
  return table;
}

const engine::FieldTable<DayEnemyData>& DayEnemyData::Fields() {
  using engine::Row;
  static const engine::FieldTable<DayEnemyData> table{
      "DayEnemyData",
      {
          Row("spawnRate", &DayEnemyData::spawnRate, "", {0, 1000000}),
          Row("enemies", &DayEnemyData::enemies),
          Row("chanceSum", &DayEnemyData::chanceSum, "", {0, 1000000}),
      }};
  return table;
}

}  // namespace game
