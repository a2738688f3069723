// A night on the main run: the train stands at the start, enemies spawn on the ring around
// the player, on the navigation mesh, never more than the limit; they walk up to the player
// and the first to arrive strikes; the night music plays; each one killed (scripted damage)
// takes one off the count; then the player drives off and the enemies left behind fall
// asleep.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/train/Train.h"
#include "game/world/WorldGenerator.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Vector3;
using game::Enemy;

TEST(NightAtTheLine, EnemiesSpawnOnTheRingAreKilledOneByOneAndSleepWhenLeftBehind) {
  testing_support::TestEngine t;
  engine::Input::Reset();
  engine::Random::InitState(11);
  content::Register();
  const content::Configs& configs = content::RegisteredConfigs();
  content::CreateAudioManager(configs.audio);
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  // Scene set-up: the night begins at once. Then, after the killing, the player turns to
  // the cab, walks and jumps in (seated) and holds W: the throttle.
  t.engine().AddModule(engine::ScriptedInput::FromText(
      "at 30.5 mouse -960 0\nat 31.0 down W\nat 31.1 press Space\n", "night"));
  t.Frames(1);
  game::WorldTime::instance->SetTimeOfDayNow(game::WorldTime::TimeOfDay::DefaultNight);
  game::EnemySpawner* spawner = game::EnemySpawner::instance;
  game::WorldGenerator* world = game::WorldGenerator::instance;
  ASSERT_TRUE(spawner && world && game::Player::instance && game::AudioManager::Instance);
  const auto& cfg = spawner->config;

  // Phase 1, standing by the train: every new enemy is checked where it appears, and
  // killed five seconds later.
  struct Seen {
    engine::Ref<Enemy> enemy;
    double at;
    float distance;  // from the player where it appeared
  };
  std::vector<Seen> seen;
  size_t listed = 0;
  int kills = 0, worst = 0, onMesh = 0;
  auto look = [&] {
    for (; listed < world->enemiesCont.size(); ++listed) {
      // The list also holds the scattered enemies' segments and the buildings' guards.
      engine::GameObject* o = world->enemiesCont[listed].object.Get();
      Enemy* e = o ? o->GetComponent<Enemy>() : nullptr;
      if (!e || !spawner->Made(e)) continue;
      const Vector3 p = e->transform()->position(), me = game::Player::instance->position();
      const float r = glm::length(engine::Vector2(p.x - me.x, p.z - me.z));
      EXPECT_GE(r, cfg.minSpawnRadius - 1e-3f);
      EXPECT_LE(r, cfg.maxSpawnRadius + 1e-3f);
      // The ray lands an enemy on whatever it hits: most on the ground's mesh, some on a
      // prop's top, from where the enemy warps back to the mesh itself.
      engine::NavMeshHit hit;
      if (engine::NavMesh::SamplePosition(p, hit, 1.5f)) ++onMesh;
      seen.push_back({e, engine::Time::timeAsDouble, r});
    }
    worst = std::max(worst, spawner->enemyCount);
  };
  const std::string nightClip = game::AudioManager::Instance->_audioConfig->Night().Сlip->name();
  // The first one to give chase (those that land beyond their chase distance stand) is left
  // to walk all the way and strike; the rest are killed five seconds after they appear,
  // most of them by then nearer than they appeared.
  float hurt = 0.0f;
  game::Player::onDamaged.Add(&hurt, [&hurt](float d) { hurt += d; });
  int approached = 0;
  bool struck = false;
  engine::Ref<Enemy> striker;
  while (engine::Time::timeAsDouble < 25.0 || (!struck && engine::Time::timeAsDouble < 60.0)) {
    t.Frames(1);
    look();
    if (!striker && !struck)
      for (Seen& s : seen)
        if (Enemy* e = s.enemy.Get(); e && !e->dead() && e->state() != Enemy::State::Idle) {
          striker = e;
          break;
        }
    if (Enemy* e = striker.Get(); e && !e->dead() && e->state() == Enemy::State::Attack && hurt > 0) {
      struck = true;
      e->Damage(e->health, game::EnemyPart::BodyPart::Body);
      t.Frames(1);
      look();
      ++kills;
    }
    for (Seen& s : seen)
      if (Enemy* e = s.enemy.Get(); e && e != striker.Get() && e->started() && !e->dead() &&
                                     engine::Time::timeAsDouble > s.at + 5.0) {
        approached += e->DistanceToPlayer() < s.distance - 3.0f;
        const int before = t.engine().DumpState().at("spawner").at("enemyCount").get<int>();
        e->Damage(e->health, game::EnemyPart::BodyPart::Body);
        t.Frames(1);  // the body is removed at the frame's end
        look();
        EXPECT_EQ(t.engine().DumpState().at("spawner").at("enemyCount").get<int>(), before - 1);
        ++kills;
      }
  }
  EXPECT_GE(seen.size(), 3u);
  EXPECT_GE(onMesh * 2, int(seen.size()));
  game::Player::onDamaged.RemoveAll(&hurt);
  EXPECT_TRUE(struck) << "no enemy reached the player and struck";
  EXPECT_GE(approached, 3);
  EXPECT_GE(kills, 2);
  EXPECT_LE(worst, cfg.enemyLimit);
  ASSERT_TRUE(game::AudioManager::Instance->CurrentAudioClip());
  EXPECT_EQ(game::AudioManager::Instance->CurrentAudioClip()->name(), nightClip);

  // Phase 2: the ones still standing are left behind by the train.
  std::set<Enemy*> left;
  for (Seen& s : seen)
    if (Enemy* e = s.enemy.Get(); e && !e->dead()) left.insert(e);
  ASSERT_FALSE(left.empty());
  const float startZ = game::Player::instance->position().z;
  while (engine::Time::timeAsDouble < 110.0 &&
         game::Player::instance->position().z < startZ + 2.0f * world->config.generateDistance + cfg.maxSpawnRadius + 20.0f) {
    t.Frames(1);
    look();
  }
  ASSERT_GT(game::Player::instance->position().z, startZ + 2.0f * world->config.generateDistance + cfg.maxSpawnRadius);
  EXPECT_TRUE(game::Train::instance->controll());
  const nlohmann::json enemies = t.engine().DumpState().at("enemies");
  int asleep = 0;
  for (const nlohmann::json& e : enemies)
    if (e.at("position")[2].get<float>() < game::Player::instance->position().z - 2.0f * world->config.generateDistance) {
      EXPECT_FALSE(e.at("active").get<bool>());
      ++asleep;
    }
  EXPECT_GE(asleep, int(left.size()));
  EXPECT_LE(spawner->enemyCount, cfg.enemyLimit);
}

}  // namespace
