// The main light of the authored day and night cycle comes from the disc drawn in the sky:
// from the sun by day and from the moon by night, and both discs are a few degrees wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Content.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Vector3;
using TimeOfDay = game::WorldTime::TimeOfDay;

struct SkyLightCase {
  TimeOfDay time;
  const char* disc;  // the one that is up and lights the scene
};

class SkyLight : public ::testing::TestWithParam<SkyLightCase> {};

TEST_P(SkyLight, TheLightComesFromTheDiscThatIsUp) {
  testing_support::TestEngine t;
  content::Register();
  engine::GameObject* root = engine::Instantiate(engine::Templates::Find("WorldTime"));
  ASSERT_NE(root, nullptr);
  auto* wt = root->GetComponent<game::WorldTime>();
  ASSERT_NE(wt, nullptr);
  t.Frames(1);  // the cycle starts with a day
  wt->SetTimeOfDayNow(GetParam().time);
  t.Frames(1);
  engine::Transform* sky = root->transform()->Find("SkyDetails");
  engine::Transform* disc = sky ? sky->Find(GetParam().disc) : nullptr;
  ASSERT_NE(disc, nullptr);
  const Vector3 towards = glm::normalize(disc->position() - sky->position());
  EXPECT_GT(towards.y, 0.1f) << GetParam().disc << " is not up";
  const engine::Light* light = wt->directionalLight.Get();
  ASSERT_NE(light, nullptr);
  // The light travels from the disc towards the player: within a degree of the disc.
  const float off = std::acos(std::clamp(glm::dot(-light->direction(), towards), -1.0f, 1.0f));
  EXPECT_LT(off * engine::Mathf::Rad2Deg, 1.0f);
  // A disc 2 to 3 degrees across, as seen from the sky's centre.
  auto* r = disc->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(r && r->mesh);
  const float width = 2.0f * std::atan(r->mesh->bounds().extents.x / glm::length(disc->position() - sky->position()));
  EXPECT_GE(width * engine::Mathf::Rad2Deg, 2.0f);
  EXPECT_LE(width * engine::Mathf::Rad2Deg, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Cycle, SkyLight,
                         ::testing::Values(SkyLightCase{TimeOfDay::Day, "Sun"},
                                           SkyLightCase{TimeOfDay::DefaultNight, "Moon"},
                                           SkyLightCase{TimeOfDay::RedNight, "Moon"}));

}  // namespace
