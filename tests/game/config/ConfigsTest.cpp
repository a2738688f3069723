// The authored files of content/config: the bundle read at start-up, the limits each record
// puts on its values, and the README's tables of them.
#include "content/config/Configs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FieldTable.h"
#include "game/core/GameLayers.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::ConfigError;
using nlohmann::json;

TEST(AuthoredConfigs, LoadWithTheRunsIntendedValues) {
  const content::Configs c = content::LoadConfigs();
  EXPECT_EQ(c.world.endZonePosition, 30000.0f);
  EXPECT_EQ(c.world.saveZoneBounds, 10000.0f);
  EXPECT_EQ(c.world.generateDistance, 300.0f);
  EXPECT_EQ(c.world.groundBounds, 500.0f);
  EXPECT_FLOAT_EQ(c.world.railsBounds, 88.85598f);
  // About three minutes of full speed per full tank, burnt per 0.02 s physics tick.
  const float fullTankSeconds = c.train.maxFuel / c.train.fuelConsumption * 0.02f;
  // With the authored tank of 100 l this is 2 / fuelConsumption seconds, so the two bounds let the
  // consumption lie between about 0.0095 and 0.0133 l per tick.
  EXPECT_GT(fullTankSeconds, 150.0f);
  EXPECT_LT(fullTankSeconds, 210.0f);
  // The stopping distance checked below is v * v / (2a). For a speed of 30 and 150 units of room,
  // the brake would have to be more than 3.
  EXPECT_EQ(c.endZone.trainBreakDistanceStart, 150.0f);
  // From full speed the train stops inside its braking distance.
  EXPECT_LT(c.train.maxSpeed * c.train.maxSpeed / (2.0f * c.train.endZoneBrake), c.endZone.trainBreakDistanceStart);

  EXPECT_EQ(c.controller.sprintKey, engine::KeyCode::LeftShift);
  EXPECT_EQ(c.controller.reloadGun, engine::KeyCode::R);
  EXPECT_EQ(c.controller.sprintFOV, 75.0f);
  EXPECT_TRUE(c.controller.isPC);
  EXPECT_EQ(c.entity.groundMask.value, (1u << 7) | (1u << 11));  // Ground, Train
  EXPECT_EQ(c.inventory.maxItems, 5);
  EXPECT_EQ(c.bag.maxCount, 10);
  EXPECT_EQ(c.heal.healSnakeOil.healTime, 12.0f);
  EXPECT_EQ(c.player.health, 100.0f);
  EXPECT_EQ(c.audio.mixer.Music, -3.0f);
  EXPECT_EQ(c.audio.snapshots.at("Muted").Total, -80.0f);
  // An absent Music stays an empty optional, which keeps "not set here" apart from a real level of
  // 0.
  EXPECT_FALSE(c.audio.snapshots.at("Muted").Music.has_value());
  EXPECT_EQ(c.audio.catalogue.Walking.size(), 4u);
  EXPECT_EQ(c.worldTime.dayDuration, 180.0f);
  ASSERT_EQ(c.lobby.classes.size(), 4u);
  EXPECT_EQ(c.lobby.classes[1].ClassName, "Marshal");
  EXPECT_FALSE(c.lobby.classes[1].UnlockedByDefault);
  EXPECT_EQ(c.lobby.countdown.countdownDuration, 3.0f);
}

// Every record, as authored, writes back (the dump's "config") to JSON that reads back the same.
template <class R>
void ExpectRoundTrip(const R& record, const char* file) {
  // Compares two written forms instead of two records, so R needs no equality operator. The second
  // form has passed through ReadRecord, so a written value that reading alters, drops or refuses
  // shows up here.
  const json written = engine::WriteRecord(record);
  const R back = engine::ReadRecord<R>(written, engine::FieldPath(file));
  EXPECT_EQ(engine::WriteRecord(back), written) << file;
}

// Each record needs its own line here; one added to Configs is not covered until it is listed.
TEST(AuthoredConfigs, EveryRecordRoundTripsThroughJson) {
  const content::Configs c = content::LoadConfigs();
  ExpectRoundTrip(c.audio, "audio.json");
  ExpectRoundTrip(c.bag, "bag.json");
  ExpectRoundTrip(c.controller, "controller.json");
  ExpectRoundTrip(c.enemies, "enemies.json");
  ExpectRoundTrip(c.endZone, "endzone.json");
  ExpectRoundTrip(c.entity, "entity.json");
  ExpectRoundTrip(c.grabber, "grabber.json");
  ExpectRoundTrip(c.heal, "heal.json");
  ExpectRoundTrip(c.inventory, "inventory.json");
  ExpectRoundTrip(c.lobby, "lobby.json");
  ExpectRoundTrip(c.player, "player.json");
  ExpectRoundTrip(c.shop, "shop.json");
  ExpectRoundTrip(c.train, "train.json");
  ExpectRoundTrip(c.world, "world.json");
  ExpectRoundTrip(c.worldTime, "worldtime.json");
}

// A copy of the authored files in a temporary folder, one of them patched.
class PatchedConfigs {
 public:
  // Copies only the .json files, so a test can damage them without touching the authored ones. As
  // the rest stay as authored, a load error can be put down to the one file that was changed.
  PatchedConfigs() {
    for (const auto& f : std::filesystem::directory_iterator(IRONHAUL_CONFIG_DIR))
      if (f.path().extension() == ".json") std::filesystem::copy_file(f.path(), _dir.File(f.path().filename().string()));
  }
  // Follows JSON merge patch: objects merge key by key, null deletes a key, and an array replaces
  // the old one whole. Patching zombie with health 0 leaves its other fields alone, while a
  // patched classes list holds just the patch's own entries.
  void Patch(const std::string& file, const json& patch) {
    json j = engine::ParseConfigFile(_dir.File(file));
    j.merge_patch(patch);
    // The temporary stream closes at the end of the statement, so the new text is written out
    // before Error() loads the folder.
    std::ofstream(_dir.File(file)) << j.dump();
  }
  // Replaces the whole file with raw text, with no parsing on the way; the deep nesting test
  // depends on that.
  void Write(const std::string& file, const std::string& text) { std::ofstream(_dir.File(file)) << text; }
  // Loads the patched folder and returns the ConfigError's text, or an empty string if the load
  // succeeds. An exception of an unrelated type passes through and fails the test.
  std::string Error() {
    try {
      content::LoadConfigs(_dir.path());
    } catch (const ConfigError& e) {
      return e.what();
    }
    return "";
  }
  // Gives the full path as the loader's messages are expected to show it, so callers can compare
  // against it.
  std::string Path(const std::string& file) const { return _dir.File(file); }

 private:
  testing_support::TempDir _dir;
};

// Each row: a patch of one file that must be refused, and the key the message must name.
// Some come from hostile tries of the game: values that hung it, grew its memory without
// bound or made a day last no time at all.
TEST(AuthoredConfigs, EveryFileRefusesBadValuesNamingFileAndKey) {
  struct Case {
    const char* file;
    json patch;
    // Keeps its quotes so that the whole key must match: 'maxCount' is not found inside
    // 'maxCounts'. Nested keys are joined with dots and array items carry an index, as in
    // 'enemyDatas[1].id'.
    const char* key;
  };
  // nlohmann::json turns a braced list into an object when every item is a pair starting with a
  // string, and into an array otherwise. So {{"moveVector", {0, 0, 0}}} is an object that holds an
  // array. Of two wolves with the same id, the second one, enemyDatas[1], is the one to be named.
  const Case cases[] = {
      {"world.json", {{"groundBound", 500}}, "'groundBound'"},
      {"world.json", {{"maxCount", "7"}}, "'maxCount'"},
      {"world.json", {{"maxCount", 0}}, "'maxCount'"},
      {"world.json", {{"railsBounds", -1}}, "'railsBounds'"},
      {"world.json", {{"endZonePosition", nullptr}}, "'endZonePosition'"},  // merge_patch removes it
      {"world.json", {{"groundBounds", 1e-6}}, "'groundBounds'"},
      {"world.json", {{"generateDistance", 1e18}}, "'generateDistance'"},
      {"world.json", {{"generateDistance", 5000}, {"railsBounds", 1}}, "'railsBounds'"},  // 10 000 rails alive
      {"train.json", {{"defaultFuel", 150}, {"maxFuel", 100}}, "'defaultFuel'"},
      {"train.json", {{"moveVector", {0, 0, 0}}}, "'moveVector'"},
      {"train.json", {{"maxSpeed", 0}}, "'maxSpeed'"},
      {"train.json", {{"maxSpeed", 9.2e18}}, "'maxSpeed'"},
      {"endzone.json", {{"trainBreakDistanceStart", nullptr}}, "'trainBreakDistanceStart'"},
      {"enemies.json", {{"zombie", {{"health", 0}}}}, "'zombie.health'"},
      {"enemies.json", {{"zombie", {{"itemType", 40}}}}, "'zombie.itemType'"},
      {"enemies.json", {{"enemyDatas", {{{"health", 10}}}}}, "'enemyDatas[0].id'"},
      {"enemies.json", {{"enemyDatas", {{{"id", "wolf"}}, {{"id", "wolf"}}}}}, "'enemyDatas[1].id'"},
      {"enemies.json", {{"headShotDamageMultiplier", -1}}, "'headShotDamageMultiplier'"},
      {"controller.json", {{"sprintKey", "Hyper"}}, "'sprintKey'"},
      {"controller.json", {{"defaultFOV", 0}}, "'defaultFOV'"},
      {"controller.json", {{"speed", -1}}, "'speed'"},
      {"controller.json", {{"speed", 1e30}}, "'speed'"},
      {"controller.json", {{"isPC", "yes"}}, "'isPC'"},
      {"controller.json", {{"jumpforce", 6}}, "'jumpforce'"},
      {"entity.json", {{"groundMask", "Ground, Lava"}}, "'groundMask'"},
      {"entity.json", {{"groundMask", ""}}, "'groundMask'"},
      {"grabber.json", {{"maxDragDistance", nullptr}}, "'maxDragDistance'"},
      {"grabber.json", {{"freezeOutlineColor", {1, 0, 0, 2}}}, "'freezeOutlineColor'"},
      {"inventory.json", {{"maxItems", 10}}, "'maxItems'"},  // one number key per slot
      {"bag.json", {{"maxCount", 0}}, "'maxCount'"},
      {"player.json", {{"health", 0}}, "'health'"},
      {"lobby.json", {{"classes", json::array()}}, "'classes'"},
      {"lobby.json", {{"classes", {{{"Description", "nameless"}}}}}, "'classes[0].ClassName'"},
      {"lobby.json", {{"countdown", {{"countdownDuration", 0}}}}, "'countdown.countdownDuration'"},
      {"lobby.json", {{"classes", {{{"ClassName", "A"}, {"UnlockedByDefault", "yes"}}}}}, "'classes[0].UnlockedByDefault'"},
      {"lobby.json", {{"classes", {{{"ClassName", "A"}, {"Unlocked", true}}}}}, "'classes[0].Unlocked'"},
      {"heal.json", {{"healSnakeOil", {{"healTime", 0}}}}, "'healSnakeOil.healTime'"},
      {"heal.json", {{"healBandage", {{"healVaule", 3}}}}, "'healBandage.healVaule'"},
      {"worldtime.json", {{"dayDuration", 0}}, "'dayDuration'"},
      {"worldtime.json", {{"nightDuration", 0}}, "'nightDuration'"},
      {"worldtime.json", {{"redNight", {{"fogDensity", 1e30}}}}, "'redNight.fogDensity'"},
      {"audio.json", {{"mixer", {{"Music", 30}}}}, "'mixer.Music'"},
      {"audio.json", {{"snapshots", {{"Muted", {{"Voice", -80}}}}}}, "'snapshots.Muted.Voice'"},
      {"audio.json", {{"catalogue", {{"Shovel", {{"Сlip", "shovel_swing"}}}}}}, "'catalogue.Shovel'"},
      {"audio.json", {{"catalogue", {{"ShovelSwing", {{"Сlip", "no_such_sound"}}}}}}, "'catalogue.ShovelSwing.Сlip'"},
      {"audio.json", {{"catalogue", {{"ShovelSwing", {{"Clip", "shovel_swing"}}}}}}, "'catalogue.ShovelSwing.Clip'"},  // Latin C
      {"audio.json", {{"catalogue", {{"ShovelSwing", {{"Volume", 1.5}}}}}}, "'catalogue.ShovelSwing.Volume'"},
      {"audio.json", {{"catalogue", {{"Walking", {{{"Сlip", "jump"}, {"FadeOut", -1}}}}}}}, "'catalogue.Walking[0].FadeOut'"},
      {"audio.json", {{"trainEnginePitch", {0.7, 1e9}}}, "'trainEnginePitch'"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row, so that one bad value cannot hide the next.
    PatchedConfigs files;
    files.Patch(c.file, c.patch);
    const std::string m = files.Error();
    // An accepted patch gives an empty message, which contains neither the path nor the key, so
    // both checks fail.
    EXPECT_NE(m.find(files.Path(c.file)), std::string::npos) << c.file << " " << c.patch << ": " << m;
    EXPECT_NE(m.find(c.key), std::string::npos) << c.file << " " << c.patch << ": " << m;
  }
}

// The exact message, for a few kinds of fault in real files.
TEST(AuthoredConfigs, MessagesNameTheValueAndWhatIsAllowed) {
  struct Case {
    const char* file;
    json patch;
    const char* message;  // after "PATH: "
  };
  // The segment count can be followed by hand: 5000 units each way is 10000, which takes 10000
  // segments of 1 unit. The least allowed length, 5 units, would make 2000.
  const Case cases[] = {
      {"world.json", {{"groundBounds", 1e-6}},
       "key 'groundBounds': value 1e-06 is out of range; allowed: a number in [1, 10000] units"},
      {"train.json", {{"defaultFuel", 150}}, "key 'defaultFuel': value 150 is more than maxFuel; allowed: [0, 100] l"},
      {"world.json", {{"generateDistance", 5000}, {"railsBounds", 1}},
       "key 'railsBounds': value 1 keeps 10000 segments alive within generateDistance 5000; allowed: at least 5 units"},
      {"audio.json", {{"catalogue", {{"Pin", {{"Сlip", "pling"}}}}}},
       "key 'catalogue.Pin.Сlip': value \"pling\" is not a sound of the library; allowed: a name of content/audio/SoundLibrary"},
  };
  for (const Case& c : cases) {
    PatchedConfigs files;
    files.Patch(c.file, c.patch);
    // This is full equality, so a change of wording, number format or unit in these messages has
    // to be made here too.
    EXPECT_EQ(files.Error(), files.Path(c.file) + ": " + c.message);
  }
}

// Ten thousand nested arrays inside a nested object are refused while parsing, cleanly.
TEST(AuthoredConfigs, DeepNestingIsRefusedNotRecursedInto) {
  for (const char* file : {"worldtime.json", "heal.json", "audio.json"}) {
    PatchedConfigs files;
    // The brackets balance, so the text is well-formed JSON and its depth is the one reason to
    // refuse it.
    std::string deep = std::string(10000, '[') + std::string(10000, ']');
    // The std::string on one side makes == compare characters; two plain char pointers would
    // compare addresses.
    std::string text = file == std::string("worldtime.json") ? R"({"day": {"fogSceneColor": )" + deep + "}}"
                       : file == std::string("heal.json") ? R"({"healBandage": {"healValue": )" + deep + "}}"
                                                          : R"({"catalogue": {"Pin": {"Volume": )" + deep + "}}}";
    files.Write(file, text);
    EXPECT_EQ(files.Error(), files.Path(file) + ": nested deeper than 16 levels") << file;
  }
}

TEST(AuthoredConfigs, TheConfigFolderCoversEveryFile) {
  // Every file is read from the one folder: an empty folder fails on the first of them.
  testing_support::TempDir empty;
  try {
    content::LoadConfigs(empty.path());
    // Reached only if nothing was thrown; without it an accepted folder would pass unnoticed.
    ADD_FAILURE() << "an empty folder was accepted";
  } catch (const ConfigError& e) {
    // The name is audio.json because that file is read first, so a new load order changes this
    // expectation.
    EXPECT_EQ(std::string(e.what()), empty.File("audio.json") + ": cannot read the configuration file");
  }
  // ...and each of the files is needed: removing any one of them fails naming it.
  for (const auto& f : std::filesystem::directory_iterator(IRONHAUL_CONFIG_DIR)) {
    // The same filter as in PatchedConfigs, which copies no other kind of file and so would have
    // nothing to remove.
    if (f.path().extension() != ".json") continue;
    PatchedConfigs files;
    const std::string name = f.path().filename().string();
    std::filesystem::remove(files.Path(name));
    EXPECT_NE(files.Error().find(name), std::string::npos) << name;
  }
}

// The README's config tables are the field tables: regenerate them from the message below.
TEST(AuthoredConfigs, ReadmeTablesMatchTheFieldTables) {
  game::RegisterLayers();  // as start-up does: defaults name the game's layers
  // The README sits two folders above the config folder. If it cannot be opened, the text stays
  // empty and the first marker assertion fails.
  std::ifstream in(std::string(IRONHAUL_CONFIG_DIR) + "/../../README.md");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string readme = ss.str();
  const std::string begin = "<!-- config tables: generated from the field tables -->\n";
  const std::string end = "<!-- end of config tables -->";
  const size_t a = readme.find(begin), b = readme.find(end);
  ASSERT_NE(a, std::string::npos) << "README.md lacks the marker " << begin;
  ASSERT_NE(b, std::string::npos) << "README.md lacks the marker " << end;
  // The leading newline asks for a blank line after the begin marker, whose own line end is
  // already part of begin.
  const std::string expected = "\n" + content::ConfigTablesMarkdown();
  // Compares what lies between the markers character by character. With a = 100, b = 500 and a
  // begin marker of 56 characters, it takes 344 characters from position 156. The end marker has
  // to come after the begin marker.
  if (readme.substr(a + begin.size(), b - a - begin.size()) != expected) {
    // The tables to paste, in the temporary folder.
    const std::string out = ::testing::TempDir() + "ironhaul_config_tables.md";
    std::ofstream(out) << expected;
    ADD_FAILURE() << "README.md's config tables differ from the field tables; the generated ones are in " << out << ":\n"
                  << expected;
  }
}

}  // namespace
