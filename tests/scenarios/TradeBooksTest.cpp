// The dump's "sales" and "purchases" are the run's own: a new run (the scene loaded again,
// as Restart does) starts with empty books.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/core/StateDump.h"
#include "game/items/TradeLedger.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(TradeBooks, ANewRunStartsWithNoSalesAndNoPurchases) {
  testing_support::TestEngine t;
  content::Register();
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Frames(2);
  game::TradeLedger::RecordSale({"Gold bar", 100, false, engine::Vector3(0.0f)});
  game::TradeLedger::RecordPurchase({"Coal", 10, 110.0f});
  nlohmann::json dump;
  engine::StateDump::Fill(dump);
  ASSERT_EQ(dump["sales"].size(), 1u);
  ASSERT_EQ(dump["purchases"].size(), 1u);
  EXPECT_EQ(dump["purchases"][0]["moneyLeft"], 110.0);

  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Frames(2);
  nlohmann::json again;
  engine::StateDump::Fill(again);
  EXPECT_EQ(again["sales"], nlohmann::json::array());
  EXPECT_EQ(again["purchases"], nlohmann::json::array());
}

}  // namespace
