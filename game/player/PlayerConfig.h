#pragma once

namespace game {

// The player's authored vitals (content/config/player.json).
struct PlayerConfig {
  float health = 100.0f;                // [hp] maximum and starting health [Limit: > 0]
  float regenerationPerSecond = 1.0f;   // [hp/s] passive regeneration below the maximum [Limit: >= 0]
  float disableMusicDistance = 100.0f;  // [m] the start music stops once the furthest point passes this
};

}  // namespace game
