// The enemy templates, damage through the body parts, the health bar and death into a
// corpse.
#include <gtest/gtest.h>

#include "content/templates/EnemyTemplates.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyPart.h"
#include "game/enemies/EnemyRevolver.h"
#include "game/enemies/RagdollBones.h"
#include "game/items/Item.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace engine;
using game::Enemy;
using game::EnemyPart;
using Part = game::EnemyPart::BodyPart;
using Type = game::DayEnemyProperty::EnemyType;

namespace {
// Adds counters for the death and disable events to the common scene, so tests can check that each
// is raised once per enemy.
struct EnemyDamage : testing_support::EnemyFixture {
  int deaths = 0, disables = 0;
  void SetUp() override {
    EnemyFixture::SetUp();
    Enemy::onDeath.Add(this, [this] { ++deaths; });
    Enemy::onDisable.Add(this, [this] { ++disables; });
  }
  void TearDown() override {
    // The events are static and outlive this fixture. A handler left behind would write to the
    // counters of a destroyed object when a later test raises them.
    Enemy::onDeath.RemoveAll(this);
    Enemy::onDisable.RemoveAll(this);
    EnemyFixture::TearDown();
  }
  // A corpse is an ordinary Item told apart by its type, so a death is checked by what it leaves
  // in the scene.
  static std::vector<game::Item*> Corpses() {
    std::vector<game::Item*> out;
    for (game::Item* i : FindObjectsOfType<game::Item>())
      if (i->itemType == game::Item::ItemType::EnemyItem) out.push_back(i);
    return out;
  }
};
}  // namespace

TEST_F(EnemyDamage, EveryKindSpawnsByNameInEnemyTypeOrderWithItsRecordAndAHead) {
  const auto& names = content::EnemyTemplateNames();
  ASSERT_EQ(names.size(), 12u);
  // The index is cast straight to EnemyType, so the template names must keep the order of the
  // enum. Reordering one without the other fails here.
  for (int i = 0; i < 12; ++i) {
    const auto type = static_cast<Type>(i);
    EXPECT_STREQ(names[static_cast<size_t>(i)], game::DayEnemyProperty::EnemyTypeName(type));
    // The row runs from x = 20 to x = 75 in steps of 5 m, which keeps the twelve apart from one
    // another and far from the player.
    Enemy* e = Spawn(content::EnemyTemplateName(type), {20.0f + 5.0f * i, 0.0f, 80.0f});
    ASSERT_NE(e, nullptr) << names[static_cast<size_t>(i)];
    ASSERT_TRUE(e->started()) << names[static_cast<size_t>(i)] << " found no record";
    EXPECT_EQ(e->enemyData->id, e->id);
    EXPECT_EQ(e->health, e->enemyData->health);
    ASSERT_TRUE(e->head);
    EXPECT_EQ(e->head->bodyPart, Part::Head);
    EXPECT_EQ(e->head->enemy.Get(), e);
    EXPECT_EQ(e->gameObject()->layer, static_cast<int>(game::Layer::Enemy));
    EXPECT_FALSE(e->healthBarCont->activeSelf()) << "the bar shows before any hit";
    EXPECT_EQ(e->RagdollBones->Bones.size(), 6u);
    EXPECT_EQ(e->enemyData->rangeAttack, e->Revolver.Get() != nullptr) << "only the pistol carriers shoot";
  }
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(EnemyDamage, HeadPartsTakeTheHeadShotFactorAndBodyPartsPlainDamage) {
  Enemy* e = Spawn("Werewolf", {0, 0, 30});
  // The sums below rest on this factor: the head takes 20 * 1.5 = 30, then each plain hit takes
  // 20, for totals of 30, 50 and 70.
  ASSERT_FLOAT_EQ(e->config->headShotDamageMultiplier, 1.5f);
  EnemyPart* body = e->bodyParts[0].Get();
  ASSERT_EQ(body->bodyPart, Part::Body);
  const float full = e->health;
  e->head->Damage(20.0f);
  EXPECT_FLOAT_EQ(e->health, full - 30.0f);
  body->Damage(20.0f);
  EXPECT_FLOAT_EQ(e->health, full - 50.0f);
  // A melee blow names Body whatever collider it met.
  e->Damage(20.0f, Part::Body);
  EXPECT_FLOAT_EQ(e->health, full - 70.0f);
  // A part that belongs to no enemy passes nothing on.
  GameObject* loose = GameObject::Create("Loose Part");
  // Its enemy reference is left unset, and Damage must cope with that.
  auto* orphan = loose->AddComponent<EnemyPart>();
  orphan->bodyPart = Part::Head;
  orphan->Damage(20.0f);
  EXPECT_FLOAT_EQ(e->health, full - 70.0f);
}

TEST_F(EnemyDamage, TheBarAppearsAtTheFirstHitAndChangesColourAtItsThresholds) {
  Enemy* e = Spawn("Zombie", {0, 0, 30});
  game::EnemyHealthBar* bar = e->healthBar.Get();
  const float max = e->enemyData->health;
  // Each boundary belongs to the lower band: exactly 0.6 is already the middle colour and exactly
  // 0.3 the low one. The fractions must descend, because every case starts from the health the
  // previous one left.
  struct Case {
    float fraction;
    Color expected;
  } cases[] = {
      {0.61f, e->highHealthColor}, {0.6f, e->midHealthColor}, {0.31f, e->midHealthColor},
      {0.3f, e->lowHealthColor},   {0.05f, e->lowHealthColor},
  };
  bool first = true;
  for (const Case& k : cases) {
    // Takes off just enough to land on the fraction. With a maximum of 100, the first hit would be
    // 100 - 61 = 39.
    e->Damage(e->health - k.fraction * max, Part::Body);
    if (first) {
      EXPECT_TRUE(e->healthBarCont->activeSelf());
    }
    first = false;
    EXPECT_NEAR(bar->fillAmount(), k.fraction, 1e-5f);
    EXPECT_EQ(bar->color(), k.expected) << "at " << k.fraction;
    // The colour is also read from the fill's material, so a bar that only remembered its colour
    // would not pass.
    EXPECT_EQ(bar->fill->gameObject()->GetComponent<MeshRenderer>()->material()->GetColor("_Color"), k.expected);
  }
  EXPECT_TRUE(e->damaged);
}

TEST_F(EnemyDamage, HealthExactlyZeroLeavesOneCorpseInTheDyingPose) {
  Enemy* e = Spawn("Bandit", {3, 0, 30});
  e->transform()->SetEulerAngles({0, 40, 0});
  t.Frames(3);  // let the figure move its bones a little
  // The pose is recorded before the blow, since the corpse has to match the bones as they stood at
  // the moment of death.
  std::vector<Vector3> bonePositions;
  for (Transform* b : e->RagdollBones->Bones) bonePositions.push_back(b->position());
  const Vector3 at = e->transform()->position();
  const Quaternion facing = e->transform()->rotation();
  GameObject* go = e->gameObject();
  // The Ref turns false once the object is destroyed, which a raw pointer could not show.
  const Ref<GameObject> ref(go);

  e->Damage(e->health, Part::Body);  // exactly to 0
  EXPECT_EQ(deaths, 1);
  // The enemy still exists until the end of the frame, so a second hit can reach it. It must not
  // raise onDeath again or leave another corpse.
  e->Damage(50.0f, Part::Head);  // a second pellet in the same frame
  EXPECT_EQ(deaths, 1);
  std::vector<game::Item*> corpses = Corpses();
  ASSERT_EQ(corpses.size(), 1u);
  game::Item* corpse = corpses[0];
  EXPECT_NEAR(glm::length(corpse->transform()->position() - at), 0.0f, 1e-4f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(corpse->transform()->rotation(), facing)), 1.0f, 1e-4f);
  auto* bones = corpse->GetComponent<game::RagdollBones>();
  ASSERT_EQ(bones->Bones.size(), bonePositions.size());
  for (size_t i = 0; i < bonePositions.size(); ++i)
    EXPECT_NEAR(glm::length(bones->Bones[i]->position() - bonePositions[i]), 0.0f, 1e-4f) << "bone " << i;
  EXPECT_TRUE(corpse->sell);
  // Reading through the enemy is still valid here because no frame has passed since its death.
  EXPECT_EQ(corpse->price, e->enemyData->price);

  t.Frames(1);
  EXPECT_FALSE(ref) << "the enemy is removed at the end of the frame";
  EXPECT_EQ(disables, 1);
  EXPECT_EQ(Corpses().size(), 1u);
}

TEST_F(EnemyDamage, RagdollBonesCopyWorldPosesInOrder) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  std::vector<Transform*> from, to;
  for (int i = 0; i < 3; ++i) {
    GameObject* x = GameObject::Create("bone", a->transform());
    x->transform()->SetLocalPosition({float(i), 1.0f, 0.0f});
    x->transform()->SetLocalEulerAngles({10.0f * i, 0, 0});
    from.push_back(x->transform());
    to.push_back(GameObject::Create("bone", b->transform())->transform());
  }
  // Moving only this parent makes world and local poses differ: the last bone is at (7, 1, 5) in
  // the world but at (2, 1, 0) locally. Copying local poses would therefore fail.
  a->transform()->SetPosition({5, 0, 5});
  auto* rb = b->AddComponent<game::RagdollBones>();
  // Source and target are paired by index, not by name; all the bones here share one name.
  rb->Bones = to;
  rb->SetBones(from);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(glm::length(to[i]->position() - from[i]->position()), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(to[i]->rotation(), from[i]->rotation())), 1.0f, 1e-5f);
  }
  // A shorter source poses only what it has.
  rb->SetBones({from[0]});
  EXPECT_NEAR(glm::length(to[0]->position() - from[0]->position()), 0.0f, 1e-5f);
}

TEST_F(EnemyDamage, TheBarTurnsItsFaceToTheCameraEveryFrame) {
  Enemy* e = Spawn("Vampire", {6, 0, 20});
  // The bar is hidden until the first hit.
  e->Damage(10.0f, Part::Body);
  // The eyes are in front of the enemy, to its side and behind it, so a bar with a fixed direction
  // cannot pass all three.
  for (const Vector3& eye : {Vector3(0, 0, 0), Vector3(30, 0, 20), Vector3(6, 0, 40)}) {
    PlacePlayer(eye);
    t.Frames(2);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Transform* bar = e->healthBarCont->transform();
    const Vector3 toCamera = glm::normalize(cam->transform()->position() - bar->position());
    // The visible side of the bar is its local -z. A dot product above 0.999 allows an error of
    // about 2.5 degrees.
    const Vector3 face = bar->rotation() * Vector3(0, 0, -1);
    EXPECT_GT(glm::dot(face, toCamera), 0.999f) << "eye at " << eye.x << ", " << eye.z;
  }
}
