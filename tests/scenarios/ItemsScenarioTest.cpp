// The item loop of the main run driven by the scripted input in items_scenario.txt: the
// coal from the tender burnt in the firebox, two items taken into the inventory, slots
// switched and one dropped, a crate pinned to the locomotive riding along as it drives off.
// The script dumps the state at each step; the checks read those dumps as a tool outside
// the game would.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestEngine.h"

namespace {
using nlohmann::json;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

json Dump(const testing_support::TempDir& dir, const char* name) {
  std::ifstream in(dir.File(name));
  if (!in) return json();
  return json::parse(in);
}

const json* FindItem(const json& dump, const std::string& name) {
  for (const json& i : dump["items"])
    if (i["name"] == name) return &i;
  return nullptr;
}
int CountItems(const json& dump, const std::string& name) {
  int n = 0;
  for (const json& i : dump["items"]) n += i["name"] == name;
  return n;
}

TEST(ItemsScenario, CoalFuelInventoryAndAPinnedCrate) {
  testing_support::TestEngine t;
  content::Register();
  std::string script = ReadAll(std::string(IRONHAUL_CONFIG_DIR) + "/../../tests/scenarios/items_scenario.txt");
  for (size_t at; (at = script.find("{DIR}")) != std::string::npos;) script.replace(at, 5, t.dir().path());
  t.engine().AddModule(engine::ScriptedInput::FromText(script, "items_scenario.txt"));
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Seconds(20.5, 0.02);

  const json hover = Dump(t.dir(), "coal_hover.json");
  ASSERT_TRUE(hover.is_object());
  EXPECT_EQ(hover["grabber"]["hover"], "Coal");
  EXPECT_EQ(hover["grabber"]["interactionMode"], "Grab");
  const float fuelBefore = hover["train"]["currentFuel"];

  const json held = Dump(t.dir(), "coal_held.json");
  EXPECT_EQ(held["grabber"]["held"], "Coal");
  EXPECT_EQ(held["grabber"]["interactionMode"], "Put");

  const json burnt = Dump(t.dir(), "coal_burnt.json");
  EXPECT_EQ(CountItems(burnt, "Coal"), 0) << "the fuel zone swallowed the coal";
  EXPECT_NEAR(float(burnt["train"]["currentFuel"]), fuelBefore + 25.0f, 0.01f);
  EXPECT_TRUE(burnt["grabber"]["held"].is_null());

  const json taken = Dump(t.dir(), "taken.json");
  ASSERT_EQ(taken["inventory"]["slots"].size(), 3u) << taken["inventory"].dump();
  EXPECT_EQ(taken["inventory"]["slots"][1]["itemType"], "ShopItem");
  EXPECT_EQ(taken["inventory"]["slots"][2]["itemType"], "Lamp");

  const json switched = Dump(t.dir(), "switched.json");
  EXPECT_EQ(switched["inventory"]["currentSlot"], 2);
  EXPECT_TRUE(switched["inventory"]["slots"][2]["selected"]);
  EXPECT_FALSE(switched["inventory"]["slots"][1]["selected"]);

  const json dropped = Dump(t.dir(), "dropped.json");
  ASSERT_EQ(dropped["inventory"]["slots"].size(), 2u) << dropped["inventory"].dump();
  EXPECT_EQ(dropped["inventory"]["slots"][1]["itemType"], "ShopItem");
  int lampsDropped = 0;
  for (const json& i : dropped["items"])
    if (i["name"] == "Lamp" && !i["inInventory"] && float(i["position"][0]) > 0.0f && float(i["position"][0]) < 4.0f) ++lampsDropped;
  EXPECT_EQ(lampsDropped, 1) << "the dropped lamp lies by the player, out of the inventory";

  const json touching = Dump(t.dir(), "crate_touching.json");
  EXPECT_EQ(touching["grabber"]["held"], "Crate");
  ASSERT_NE(FindItem(touching, "Crate"), nullptr);
  EXPECT_TRUE((*FindItem(touching, "Crate"))["trainCollision"]) << touching["items"].dump();

  const json pinned = Dump(t.dir(), "crate_pinned.json");
  const json& crate = *FindItem(pinned, "Crate");
  EXPECT_TRUE(crate["isFreeze"]);
  EXPECT_TRUE(pinned["grabber"]["held"].is_null());

  const json driven = Dump(t.dir(), "driven.json");
  const json& rode = *FindItem(driven, "Crate");
  const float trainMoved = float(driven["train"]["position"][2]) - float(pinned["train"]["position"][2]);
  EXPECT_GT(trainMoved, 2.0f) << "the train drove off";
  EXPECT_NEAR(float(rode["position"][2]) - float(crate["position"][2]), trainMoved, 0.05f);
  EXPECT_NEAR(float(rode["position"][0]), float(crate["position"][0]), 0.05f);
  EXPECT_TRUE(rode["isFreeze"]);
}

}  // namespace
