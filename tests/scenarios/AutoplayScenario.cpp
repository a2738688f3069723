// The autoplayer plays the start of a run with the keys and the mouse alone: it walks to
// the cab, takes the seat, drives, stops when the tank runs low, fetches the lump of coal
// from the tender, carries it to the firebox and drives on.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/bot/Autoplayer.h"
#include "game/items/Item.h"
#include "game/train/Train.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(Autoplay, BoardsDrivesAndRefuelsWithCoalFromTheTender) {
  testing_support::TestEngine t;
  engine::Input::Reset();
  content::Configs configs = content::LoadConfigs();
  configs.train.defaultFuel = 28.0f;  // below the bot's mark from the start: it must refuel
  content::Register(configs);
  auto* bot = t.engine().AddModule(std::make_unique<game::Autoplayer>(game::Autoplayer::Settings{}));
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Frames(2);
  ASSERT_NE(game::Train::instance, nullptr);
  const float startZ = game::Train::instance->transform()->position().z;
  ASSERT_EQ(engine::FindObjectsOfType<game::Item>().size() > 0, true);

  t.Seconds(45.0);
  std::vector<std::string> phases;
  for (const auto& l : engine::Log::Lines())
    if (l.text.rfind("autoplay: ", 0) == 0) phases.push_back(l.text.substr(10, l.text.find(':', 10) - 10));
  const std::vector<std::string> expected = {"boarding", "driving", "stopping", "standingUp", "fetchingCoal",
                                             "carryingCoal", "boarding", "driving"};
  EXPECT_EQ(phases, expected);
  EXPECT_EQ(bot->refuels(), 1);
  game::Train* train = game::Train::instance;
  EXPECT_TRUE(train->controll());
  EXPECT_GT(train->currentFuel, 28.0f) << "the coal went into the firebox";
  EXPECT_GT(train->currentSpeed, 1.0f);
  EXPECT_GT(train->transform()->position().z - startZ, 50.0f);
  for (game::Item* i : engine::FindObjectsOfType<game::Item>()) EXPECT_FALSE(i->fuel) << "the coal is burnt";
}

}  // namespace
