#pragma once

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// The player's authored vitals (content/config/player.json).
struct PlayerConfig {
  float health = 100.0f;                // maximum and starting health
  float regenerationPerSecond = 1.0f;   // passive regeneration below the maximum
  float disableMusicDistance = 100.0f;  // the start music stops once the furthest point passes this

  static const engine::FieldTable<PlayerConfig>& Fields();  // units and limits: PlayerConfig.cpp
};

}  // namespace game
