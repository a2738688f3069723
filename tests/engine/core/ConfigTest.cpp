/*
 * Checks that the config reader fills a struct from JSON, keeps defaults for absent keys and
 * rejects bad input with an error naming the file and key. Most cases go through a small record
 * and its Read function, which is written the way a real config type is read; the last two tests
 * call the reader directly.
 */
#include "engine/core/Config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TestEngine.h"

using engine::ConfigError;
using engine::ConfigReader;

namespace {
struct Rec {
  float speed = 1.0f;
  int count = 3;
  bool on = false;
  engine::Color tint{1.0f};
  float nestedValue = 0.0f;
};
void Read(ConfigReader& r, Rec& c) {
  r.Float("speed", c.speed, 0.0f);
  r.Int("count", c.count, 1, 10);
  r.Bool("on", c.on);
  r.Colour("tint", c.tint);
  // An absent object still yields a reader, on which Float keeps the default and Finish passes.
  // Each level needs its own Finish, which is how 'nested.valeu' is caught.
  ConfigReader n = r.Object("nested");
  n.Float("value", c.nestedValue);
  n.Finish();
  r.Finish();
}
// Returns the error text, or an empty string if the input was accepted, in which no expected
// message can be found.
std::string Error(const std::string& text) {
  try {
    ConfigReader r(nlohmann::json::parse(text), "train.json");
    Rec c;
    Read(r, c);
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(Config, ReadsValuesAndKeepsDefaultsForAbsentKeys) {
  ConfigReader r(nlohmann::json::parse(R"({"speed": 2.5, "tint": [0.5, 0.25, 0], "nested": {"value": 4}})"), "x.json");
  Rec c;
  Read(r, c);
  EXPECT_FLOAT_EQ(c.speed, 2.5f);
  EXPECT_EQ(c.count, 3);
  // Three channels are enough; alpha stays 1.
  EXPECT_EQ(c.tint, engine::Color(0.5f, 0.25f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(c.nestedValue, 4.0f);
}

TEST(Config, RejectsWithTheFileAndTheKey) {
  struct Case { const char* json; const char* message; } cases[] = {
      {R"({"sped": 1})", "train.json: key 'sped': unknown key"},
      {R"({"speed": "fast"})", "train.json: key 'speed': expected a number"},
      {R"({"speed": -1})", "train.json: key 'speed': value -1 is outside"},
      {R"({"count": 2.5})", "train.json: key 'count': expected an integer"},
      {R"({"count": 11})", "key 'count': value 11 is outside"},
      {R"({"tint": [2, 0, 0]})", "key 'tint': colour channels are 0 to 1"},
      {R"({"nested": {"valeu": 1}})", "key 'nested.valeu': unknown key"},
      {R"({"on": 1})", "key 'on': expected true or false"},
      {R"({"speed": 1e39})", "key 'speed': value 1e+39 is outside"},
  };
  // Looks for a part of the message only, so the wording after it, such as the allowed range, is
  // free to change.
  for (auto& c : cases) EXPECT_NE(Error(c.json).find(c.message), std::string::npos) << c.json << " -> " << Error(c.json);
}

TEST(Config, NumbersBeyondTheirTypeAreRejected) {
  // The integer is 2^64 - 1, which narrowed to int would become -1; 1e39 is above the largest
  // float, about 3.4e38.
  ConfigReader r(nlohmann::json::parse(R"({"offset": 18446744073709551615, "at": [0, 1e39, 0], "gaps": [1, -1e39]})"),
                 "rail.json");
  int offset = 0;
  EXPECT_THROW(r.Int("offset", offset), ConfigError);  // not read back as -1
  // A rejected value leaves its target untouched.
  EXPECT_EQ(offset, 0);
  engine::Vector3 at(0.0f);
  EXPECT_THROW(r.Vec3("at", at), ConfigError);  // not read as infinity
  std::vector<float> gaps;
  EXPECT_THROW(r.Floats("gaps", gaps), ConfigError);
}

TEST(Config, MissingOrMalformedFilesAreReported) {
  testing_support::TempDir dir;
  EXPECT_THROW(ConfigReader::FromFile(dir.File("absent.json")), ConfigError);
  // The temporary stream closes at the end of the statement, so the cut-off text is on disk before
  // it is read.
  std::ofstream(dir.File("bad.json")) << "{ \"speed\": ";
  try {
    ConfigReader::FromFile(dir.File("bad.json"));
    FAIL();
  } catch (const ConfigError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json: not valid JSON"), std::string::npos);
  }
}
