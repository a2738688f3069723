// The item loop of the main run played from scripted input as a player plays it: the coal
// walked from the tender's footplate into the firebox (coal_scenario.txt); two items taken
// into the inventory, slots switched and one dropped, a crate carried to the locomotive and
// pinned there, riding along as the player drives off (items_scenario.txt); a gold bar sold,
// its money taken, coal bought and burnt (trade_scenario.txt), which also runs the first
// run's tutorial from its first task to its end; the tutorial played by its own gold bar,
// task by task (tutorial_scenario.txt).
// The script dumps the state at each step; the checks read those dumps as a tool outside
// the game would.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestEngine.h"

namespace {
using nlohmann::json;

// One run of SampleScene is driven by a script that writes JSON snapshots into the test's
// temporary directory, and every check on the game's state happens after the run has ended.
// ReadAll loads the script, Dump parses one snapshot, and FindItem and CountItems search its items
// array by name. Later snapshots are compared with fuel and positions from earlier ones, so the
// checks follow the order of the script's steps.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file that cannot be opened gives a null value instead of an exception, while malformed text
// makes parse throw.
json Dump(const testing_support::TempDir& dir, const char* name) {
  std::ifstream in(dir.File(name));
  if (!in) return json();
  return json::parse(in);
}

// The result points into the dump passed in, so that dump must outlive it. With several items of
// one name the first wins; with none it is nullptr.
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

// Runs one scenario script of tests/scenarios/ in the main run for `seconds` and gives the
// folder its dumps went to. The script must play as a player plays: one teleport, first,
// to set the scene, and after it only keys and the mouse (no teleport, look or turn).
struct Scenario {
  testing_support::TestEngine t;
  void Run(const char* file, double seconds) {
    content::Register();
    std::string script = ReadAll(std::string(IRONHAUL_CONFIG_DIR) + "/../../tests/scenarios/" + file);
    ASSERT_FALSE(script.empty()) << file;
    std::istringstream lines(script);
    int commands = 0, teleports = 0;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line.substr(0, line.find('#')));
      std::string when, at, verb;
      if (!(words >> when >> at >> verb)) continue;
      ++commands;
      if (verb == "teleport") {
        ++teleports;
        EXPECT_EQ(commands, 1) << file << ": a teleport after the first command: " << line;
      }
      EXPECT_TRUE(verb != "look" && verb != "turn") << file << ": the view moves by the mouse only: " << line;
    }
    EXPECT_LE(teleports, 1) << file;
    for (size_t at; (at = script.find("{DIR}")) != std::string::npos;) script.replace(at, 5, t.dir().path());
    t.engine().AddModule(engine::ScriptedInput::FromText(script, file));
    engine::Random::InitState(1);  // the same line, and so the same contacts, every run
    ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
    t.Seconds(seconds, 0.02);
  }
  json Get(const char* name) const { return Dump(t.dir(), name); }
};

const float kCabFloor = 1.72f;               // the cab floor's top, train at the origin
const float kCabBack = -5.3f, kFireboxFace = -2.95f;  // along the line

TEST(ItemsScenario, CoalWalkedFromTheTenderIntoTheFirebox) {
  Scenario s;
  s.Run("coal_scenario.txt", 3.6);

  const json hover = s.Get("coal_hover.json");
  ASSERT_TRUE(hover.is_object());
  EXPECT_EQ(hover["grabber"]["hover"], "Coal");
  EXPECT_EQ(hover["grabber"]["interactionMode"], "Grab");
  EXPECT_LT(float(hover["controller"]["position"][2]), kCabBack) << "the player starts on the tender, not in the cab";
  const float fuelBefore = hover["train"]["currentFuel"];

  const json held = s.Get("coal_held.json");
  EXPECT_EQ(held["grabber"]["held"], "Coal");
  EXPECT_EQ(held["grabber"]["interactionMode"], "Put");
  const json turned = s.Get("coal_turned.json");
  ASSERT_NE(FindItem(turned, "Coal"), nullptr);
  EXPECT_GT(float((*FindItem(turned, "Coal"))["position"][1]), kCabFloor + 0.1f) << "held above the floor, not in it";

  // Walked in; the fire took it at the door.
  const json burnt = s.Get("coal_burnt.json");
  EXPECT_EQ(CountItems(burnt, "Coal"), 0) << "the fuel zone swallowed the coal";
  EXPECT_NEAR(float(burnt["train"]["currentFuel"]), fuelBefore + 25.0f, 0.01f);
  EXPECT_TRUE(burnt["grabber"]["held"].is_null());
  const float z = burnt["controller"]["position"][2];
  EXPECT_GT(z, kCabBack) << "the player walked into the cab";
  EXPECT_LT(z, kFireboxFace);
  EXPECT_NEAR(float(burnt["controller"]["position"][1]), kCabFloor, 0.05f) << "standing on the cab floor";
}

TEST(ItemsScenario, InventoryAndACratePinnedToTheTrain) {
  Scenario s;
  s.Run("items_scenario.txt", 20.5);

  const json hover = s.Get("hover_gold.json");
  ASSERT_TRUE(hover.is_object());
  EXPECT_EQ(hover["grabber"]["hover"], "Gold Bar");

  const json taken = s.Get("taken.json");
  ASSERT_EQ(taken["inventory"]["slots"].size(), 3u) << taken["inventory"].dump();
  EXPECT_EQ(taken["inventory"]["slots"][1]["itemType"], "ShopItem");
  EXPECT_EQ(taken["inventory"]["slots"][2]["itemType"], "Lamp");

  const json switched = s.Get("switched.json");
  EXPECT_EQ(switched["inventory"]["currentSlot"], 2);
  EXPECT_TRUE(switched["inventory"]["slots"][2]["selected"]);
  EXPECT_FALSE(switched["inventory"]["slots"][1]["selected"]);

  const json dropped = s.Get("dropped.json");
  ASSERT_EQ(dropped["inventory"]["slots"].size(), 2u) << dropped["inventory"].dump();
  EXPECT_EQ(dropped["inventory"]["slots"][1]["itemType"], "ShopItem");
  int lampsDropped = 0;
  for (const json& i : dropped["items"])
    if (i["name"] == "Lamp" && !i["inInventory"] && float(i["position"][0]) > 0.0f && float(i["position"][0]) < 4.0f)
      ++lampsDropped;
  EXPECT_EQ(lampsDropped, 1) << "the dropped lamp lies by the player, out of the inventory";

  EXPECT_EQ(s.Get("crate_hover.json")["grabber"]["hover"], "Crate");
  const json touching = s.Get("crate_touching.json");
  EXPECT_EQ(touching["grabber"]["held"], "Crate");
  ASSERT_NE(FindItem(touching, "Crate"), nullptr);
  EXPECT_TRUE((*FindItem(touching, "Crate"))["trainCollision"]) << touching["items"].dump();

  const json pinned = s.Get("crate_pinned.json");
  ASSERT_NE(FindItem(pinned, "Crate"), nullptr);
  const json& crate = *FindItem(pinned, "Crate");
  EXPECT_TRUE(crate["isFreeze"]);
  EXPECT_TRUE(pinned["grabber"]["held"].is_null());

  EXPECT_TRUE(s.Get("seated.json")["train"]["controll"]) << "walked round to the doorway and up into the seat";

  const json driven = s.Get("driven.json");
  ASSERT_NE(FindItem(driven, "Crate"), nullptr);
  const json& rode = *FindItem(driven, "Crate");
  const float trainMoved = float(driven["train"]["position"][2]) - float(pinned["train"]["position"][2]);
  EXPECT_GT(trainMoved, 2.0f) << "the train drove off";
  EXPECT_NEAR(float(rode["position"][2]) - float(crate["position"][2]), trainMoved, 0.05f);
  EXPECT_NEAR(float(rode["position"][0]), float(crate["position"][0]), 0.05f);
  EXPECT_TRUE(rode["isFreeze"]);
}

TEST(ItemsScenario, GoldSoldMoneyTakenCoalBoughtAndBurnt) {
  Scenario s;
  s.Run("trade_scenario.txt", 16.2);
  const json held = s.Get("gold_held.json"), sold = s.Get("gold_sold.json"), hover = s.Get("money_hover.json"),
             taken = s.Get("money_taken.json"), display = s.Get("coal_display.json"), bought = s.Get("coal_bought.json"),
             burnt = s.Get("coal_burnt.json");
  ASSERT_FALSE(burnt.is_null()) << "the run did not reach the end of the script";
  EXPECT_EQ(held["grabber"]["held"], "Gold Bar");
  const float fuelBefore = held["train"]["currentFuel"].get<float>();

  // Sold in the bin: the bar is gone, its price lies on the tray, not yet in the wallet.
  ASSERT_EQ(sold["sales"].size(), 1u);
  EXPECT_EQ(sold["sales"][0]["item"], "Gold bar");
  EXPECT_EQ(sold["sales"][0]["price"], 100);
  EXPECT_EQ(CountItems(sold, "Gold Bar"), CountItems(held, "Gold Bar") - 1);
  EXPECT_EQ(CountItems(sold, "Money"), 1);
  EXPECT_EQ(sold["player"]["money"], 20.0);
  EXPECT_EQ(hover["grabber"]["hover"], "Money");
  EXPECT_EQ(hover["grabber"]["interactionMode"], "Use");
  EXPECT_EQ(taken["player"]["money"], 120.0);
  EXPECT_EQ(CountItems(taken, "Money"), 0);

  // Bought at the counter.
  EXPECT_EQ(display["grabber"]["interactionMode"], "Buy");
  ASSERT_EQ(bought["purchases"].size(), 1u);
  EXPECT_EQ(bought["purchases"][0]["item"], "Coal");
  const int coalPrice = bought["purchases"][0]["price"];
  EXPECT_EQ(bought["player"]["money"], 120.0 - coalPrice);

  // Burnt: a quarter of the tank more, the coal gone, the money what the coal left.
  EXPECT_NEAR(burnt["train"]["currentFuel"].get<float>(), fuelBefore + 25.0f, 0.5f);
  EXPECT_EQ(CountItems(burnt, "Coal"), CountItems(bought, "Coal") - 1);
  EXPECT_EQ(burnt["grabber"]["held"], nullptr);
  EXPECT_EQ(burnt["player"]["money"], 120.0 - coalPrice);

  // A fresh store runs the tutorial: selling something other than its gold bar skips to
  // "Take money", and the rest of the loop ends it.
  EXPECT_EQ(held["tutorial"]["state"], "TakeTheGoldBar");
  EXPECT_EQ(sold["tutorial"]["state"], "TakeMoney");
  EXPECT_EQ(taken["tutorial"]["state"], "BuyCoal");
  EXPECT_EQ(bought["tutorial"]["state"], "GrabCoal");
  EXPECT_EQ(burnt["tutorial"]["state"], "End");
  EXPECT_EQ(burnt["store"]["TutorialComplete"], 1);
}

TEST(ItemsScenario, TheTutorialFollowedTaskByTaskToItsEnd) {
  Scenario s;
  s.Run("tutorial_scenario.txt", 17.2);
  const json end = s.Get("end.json");
  ASSERT_FALSE(end.is_null()) << "the run did not reach the end of the script";
  struct Row {
    const char* dump;
    const char* state;
    const char* text;    // the task label
    const char* target;  // what the guide line points at
  } rows[] = {
      {"gold_hover.json", "TakeTheGoldBar", "Take the gold bar", "Tutorial Gold Place"},
      {"gold_taken.json", "SellGoldBar", "Sell the gold bar", "Sell Volume"},
      {"gold_sold.json", "TakeMoney", "Take money", "Money"},
      {"money_taken.json", "BuyCoal", "Buy coal", "Coal Display"},
      {"coal_bought.json", "GrabCoal", "Grab the coal", "Coal"},
      {"coal_grabbed.json", "FillTrainWithCoal", "Fill the train with coal", "Fuel Zone"},
      {"in_cab.json", "FillTrainWithCoal", "Fill the train with coal", "Fuel Zone"},
  };
  for (const Row& r : rows) {
    const json d = s.Get(r.dump);
    ASSERT_FALSE(d.is_null()) << r.dump;
    EXPECT_EQ(d["tutorial"]["state"], r.state) << r.dump;
    EXPECT_EQ(d["tutorial"]["text"], r.text) << r.dump;
    EXPECT_EQ(d["tutorial"]["target"]["name"], r.target) << r.dump;
    EXPECT_TRUE(d["tutorial"]["lineShown"]) << r.dump;
  }
  EXPECT_EQ(s.Get("gold_taken.json")["grabber"]["held"], "Tutorial Gold Bar");
  // The bought coal, not the one on the tender, is the coal to grab.
  const json bought = s.Get("coal_bought.json");
  EXPECT_LT(bought["tutorial"]["target"]["position"][2].get<float>(), -10.0f);
  EXPECT_EQ(end["tutorial"]["state"], "End");
  EXPECT_EQ(end["tutorial"]["complete"], true);
  EXPECT_EQ(end["tutorial"]["text"], nullptr);
  EXPECT_EQ(end["tutorial"]["lineShown"], false);
  EXPECT_EQ(end["store"]["TutorialComplete"], 1);
  EXPECT_NEAR(end["train"]["currentFuel"].get<float>(), s.Get("gold_hover.json")["train"]["currentFuel"].get<float>() + 25.0f, 0.5f);
}

}  // namespace

