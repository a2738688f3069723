// The generic config reader: one probe record with a row of every kind, each kind of
// fault with its exact message, a round trip through JSON, and the documentation rows.
#include "engine/core/FieldTable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/KeyField.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::ConfigError;
using engine::FieldPath;
using engine::Need;
using engine::Row;
using nlohmann::json;

// A nested record with one bounded row, used by Probe both directly and as a list element.
struct Inner {
  float value = 0.5f;
  // The table is a function-local static, built on the first call and shared by later ones.
  static const engine::FieldTable<Inner>& Fields() {
    static const engine::FieldTable<Inner> t{"Inner", {Row("value", &Inner::value, "m", {0, 1})}};
    return t;
  }
};

// The order of the rows below is part of what is tested: the lists of known keys in the messages
// follow it, and the documentation test picks rows by index.
struct Probe {
  float speed = 1.0f;
  float limit = 4.0f;
  int count = 3;
  bool on = false;
  std::string name = "a";
  engine::Vector3 at{0.0f, 1.0f, 0.0f};
  engine::Color tint{1.0f};
  engine::KeyCode key = engine::KeyCode::E;
  engine::LayerMask mask = engine::Layer::Water | engine::Layer::UI;
  Inner inner;
  std::vector<Inner> list;
  // The optional lets a level be null in JSON, which is not the same as the key being absent from
  // the map.
  std::map<std::string, std::optional<float>> levels;
  // The 0 is only the member's initial value. Its row is marked Need::Required, so a file without
  // the key is refused instead of falling back to it.
  float required = 0.0f;

  static const engine::FieldTable<Probe>& Fields() {
    static const engine::FieldTable<Probe> t{
        "Probe",
        {
            Row("speed", &Probe::speed, "units/s", {0, 10}),
            Row("limit", &Probe::limit, "units/s", {0, 10}),
            Row("count", &Probe::count, "items", {1, 9}),
            Row("on", &Probe::on),
            Row("name", &Probe::name),
            Row("at", &Probe::at, "m", {-100, 100}),
            Row("tint", &Probe::tint),
            Row("key", &Probe::key),
            Row("mask", &Probe::mask),
            Row("inner", &Probe::inner),
            Row("list", &Probe::list),
            Row("levels", &Probe::levels, "dB", {-80, 20}),
            Row("required", &Probe::required, "s", {0, 60}, Need::Required),
        },
        [](const Probe& p, const FieldPath& path) {
          // A rule no single row can express. Equal values pass; speed 5 with limit 2 is within
          // both rows' [0, 10] but fails here, on the key speed, with the allowed range narrowed
          // to [0, 2].
          if (p.speed > p.limit)
            path.Child("speed").Fail("value " + engine::NumberText(p.speed) + " is more than limit; allowed: [0, " +
                                     engine::NumberText(p.limit) + "] units/s");
        }};
    return t;
  }
};

// Returns the message of the ConfigError, or an empty text when the record is accepted. Parsing
// happens inside the try as well, so syntax and nesting faults are caught the same way as faults
// in a row.
std::string Error(const std::string& text) {
  try {
    engine::ReadRecord<Probe>(engine::ParseConfigText(text, "probe.json"), FieldPath("probe.json"));
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "";
}

TEST(FieldTable, EachKindOfFaultHasItsExactMessage) {
  // Apart from the case of the missing key, the objects that parse carry "required": 1, so the
  // fault under test is the only one. Paths join nested keys with dots and put list indices in
  // brackets, as in 'list[1].value'. The count 18446744073709551615 is the largest unsigned 64-bit
  // number: cast to a signed integer it would become -1, so the message must still show it as
  // written.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      // unknown key
      {R"({"required": 1, "sped": 1})",
       "probe.json: key 'sped': value 1 is not a known key; allowed: one of speed, limit, count, on, name, at, tint, key, mask, "
       "inner, list, levels, required"},
      {R"({"required": 1, "inner": {"valeu": 1}})",
       "probe.json: key 'inner.valeu': value 1 is not a known key; allowed: one of value"},
      // missing required key
      {R"({})", "probe.json: key 'required': is missing (it has no default); allowed: a number in [0, 60] s"},
      // wrong type
      {R"({"required": 1, "speed": "fast"})",
       "probe.json: key 'speed': value \"fast\" is not a number; allowed: a number in [0, 10] units/s"},
      {R"({"required": 1, "count": 2.5})", "probe.json: key 'count': value 2.5 is not an integer; allowed: an integer in [1, 9] items"},
      {R"({"required": 1, "on": 1})", "probe.json: key 'on': value 1 is not true or false; allowed: true or false"},
      {R"({"required": 1, "name": 3})", "probe.json: key 'name': value 3 is not a text; allowed: a text"},
      {R"({"required": 1, "at": [0, 1]})",
       "probe.json: key 'at': value [0, 1] is not an array of 3 numbers; allowed: [x, y, z], each in [-100, 100] m"},
      {R"({"required": 1, "tint": [1, "x", 0]})",
       "probe.json: key 'tint': value [1, \"x\", 0] has an element that is not a number; allowed: [r, g, b] or [r, g, b, a], each in [0, 1]"},
      {R"({"required": 1, "key": "Hyper"})",
       "probe.json: key 'key': value \"Hyper\" is not a key name; allowed: a key name (W, LeftShift, Space, 1, ...)"},
      {R"({"required": 1, "mask": "Water, Lava"})",
       "probe.json: key 'mask': value \"Water, Lava\" names 'Lava', which is not a layer; allowed: layer names separated by commas"},
      {R"({"required": 1, "inner": 2})", "probe.json: key 'inner': value 2 is not an object; allowed: an object of value"},
      {R"({"required": 1, "list": {}})", "probe.json: key 'list': value {} is not an array; allowed: an array of: an object (Inner)"},
      {R"({"required": 1, "levels": {"Music": true}})",
       "probe.json: key 'levels.Music': value true is not a number; allowed: a number in [-80, 20], or null"},
      {"[1, 2]", "probe.json: value [1, 2] is not an object; allowed: an object of speed, limit, count, on, name, at, tint, key, mask, "
                 "inner, list, levels, required"},
      // out of range
      {R"({"required": 1, "speed": -1})", "probe.json: key 'speed': value -1 is out of range; allowed: a number in [0, 10] units/s"},
      {R"({"required": 1, "count": 10})", "probe.json: key 'count': value 10 is out of range; allowed: an integer in [1, 9] items"},
      {R"({"required": 1, "count": 18446744073709551615})",
       "probe.json: key 'count': value 18446744073709551615 is out of range; allowed: an integer in [1, 9] items"},
      {R"({"required": 1, "at": [0, 1000, 0]})",
       "probe.json: key 'at': value [0, 1000, 0] has an element out of range; allowed: [x, y, z], each in [-100, 100] m"},
      {R"({"required": 1, "tint": [2, 0, 0]})",
       "probe.json: key 'tint': value [2, 0, 0] has an element out of range; allowed: [r, g, b] or [r, g, b, a], each in [0, 1]"},
      {R"({"required": 1, "list": [{"value": 0.5}, {"value": 3}]})",
       "probe.json: key 'list[1].value': value 3 is out of range; allowed: a number in [0, 1] m"},
      // across fields
      {R"({"required": 1, "speed": 5, "limit": 2})", "probe.json: key 'speed': value 5 is more than limit; allowed: [0, 2] units/s"},
      // parsing
      {R"({"required": 1,)", "probe.json: not valid JSON: parse error at line 1, column 16: syntax error while parsing object key - unexpected end of input; expected string literal"},
      {R"({"required": 1e400})", "probe.json: not valid JSON: number overflow parsing '1e400'"},
      {"[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]", "probe.json: nested deeper than 16 levels"},
  };
  for (const Case& c : cases) EXPECT_EQ(Error(c.json), c.message) << c.json;
  // The smallest accepted text: one required key and defaults for the rest. It shows that an empty
  // result from Error means success.
  EXPECT_EQ(Error(R"({"required": 1})"), "");
  // Sixteen levels are allowed.
  EXPECT_NE(Error("[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]"), "probe.json: nested deeper than 16 levels");
}

// JSON text has no infinity or NaN (a number too large for a double is refused while
// parsing), but a tree built in code can hold them.
TEST(FieldTable, NonFiniteNumbersAreRefused) {
  // Takes a finished tree instead of text, so the reader's own checks are reached without going
  // through the parser.
  auto error = [](const json& j) {
    try {
      engine::ReadRecord<Probe>(j, FieldPath("probe.json"));
    } catch (const ConfigError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The nested braces build a JSON object, because each inner pair starts with a text. Infinity is
  // also above the maximum of 10, yet the message must say it is not finite rather than out of
  // range.
  EXPECT_EQ(error({{"required", 1}, {"speed", inf}}),
            "probe.json: key 'speed': value inf is not finite; allowed: a number in [0, 10] units/s");
  // NaN compares false with both bounds, so a range test written as "below minimum or above
  // maximum" would let it through; it needs a check of its own.
  EXPECT_EQ(error({{"required", std::nan("")}}), "probe.json: key 'required': value nan is not finite; allowed: a number in [0, 60] s");
  EXPECT_EQ(error({{"required", 1}, {"at", {0.0, -inf, 0.0}}}),
            "probe.json: key 'at': value [0, -inf, 0] has an element that is not finite; allowed: [x, y, z], each in [-100, 100] m");
}

TEST(FieldTable, AbsentKeysKeepTheDefaultsAndPresentOnesAreRead) {
  // The empty object for inner and the empty element in list are both valid, since Inner has no
  // required row. The mask text has stray spaces around its names, which must be trimmed.
  const Probe p = engine::ReadRecord<Probe>(json::parse(R"({"required": 2, "count": 7, "inner": {}, "list": [{}],
      "levels": {"Total": -80}, "key": "LeftShift", "mask": " Water ,UI"})"), FieldPath("probe.json"));
  EXPECT_EQ(p.required, 2.0f);
  EXPECT_EQ(p.count, 7);
  EXPECT_EQ(p.speed, 1.0f);
  EXPECT_EQ(p.inner.value, 0.5f);
  ASSERT_EQ(p.list.size(), 1u);
  EXPECT_EQ(p.list[0].value, 0.5f);
  // -80 is the lower bound of the row itself, so this also shows that ranges include their ends.
  EXPECT_EQ(p.levels.at("Total"), -80.0f);
  EXPECT_EQ(p.key, engine::KeyCode::LeftShift);
  // Water is bit 4 and UI is bit 5, giving 16 + 32 = 48.
  EXPECT_EQ(p.mask.value, (1u << 4) | (1u << 5));
}

TEST(FieldTable, ARecordRoundTripsThroughJson) {
  Probe p;
  // Has to stay at or below limit, which keeps its default of 4, or the check across fields would
  // refuse the record when it is read back.
  p.speed = 2.5f;
  p.count = 9;
  p.on = true;
  p.name = "b";
  p.at = engine::Vector3(1, -2, 3);
  p.tint = engine::Color(0.25f, 0.5f, 0.75f, 1.0f);
  p.key = engine::KeyCode::Space;
  p.mask = engine::Layer::Default | engine::Layer::TransparentFX;
  p.inner.value = 0.125f;
  // The fractions used in this test are exact in binary, so they survive the trip through text or
  // double without rounding and can be compared for equality.
  p.list = {Inner{0.25f}, Inner{1.0f}};
  p.levels = {{"Music", -3.0f}};
  p.required = 60.0f;
  const json written = engine::WriteRecord(p);
  EXPECT_EQ(written["key"], "Space");
  EXPECT_EQ(written["mask"], "Default, TransparentFX");
  const Probe back = engine::ReadRecord<Probe>(written, FieldPath("dump"));
  // Comparing the two JSON trees covers all the rows at once, without needing an equality operator
  // on Probe. The lines after it look at the members themselves.
  EXPECT_EQ(engine::WriteRecord(back), written);
  EXPECT_EQ(back.mask.value, p.mask.value);
  EXPECT_EQ(back.list[1].value, 1.0f);
  // An empty optional writes null and reads back empty.
  p.levels = {{"Music", std::nullopt}};
  EXPECT_TRUE(engine::WriteRecord(p)["levels"]["Music"].is_null());
  // at() throws for a key that is not there, so this also proves that the null entry was kept in
  // the map and not dropped.
  EXPECT_FALSE(engine::ReadRecord<Probe>(engine::WriteRecord(p), FieldPath("dump")).levels.at("Music").has_value());
}

TEST(FieldTable, DocumentationListsEveryRowWithItsRangeAndDefault) {
  const std::vector<engine::FieldDoc> rows = engine::DocumentRecord<Probe>();
  // The indices below rely on one documentation row for each table row, in the same order; a
  // shorter list must stop the test before it is indexed.
  ASSERT_EQ(rows.size(), Probe::Fields().fields.size());
  EXPECT_EQ(rows[0].key, "speed");
  EXPECT_EQ(rows[0].allowed, "a number in [0, 10] units/s");
  EXPECT_EQ(rows[0].fallback, "1");
  EXPECT_EQ(rows[2].allowed, "an integer in [1, 9] items");
  // Defaults are given as JSON text, so a mask appears as its layer names inside quotes while a
  // number stands bare.
  EXPECT_EQ(rows[8].fallback, "\"Water, UI\"");
  EXPECT_EQ(rows[9].allowed, "an object (Inner)");
  EXPECT_EQ(rows[9].nested, "Inner");
  EXPECT_EQ(rows[10].nested, "Inner");  // through the list
  // The next line calls this to get the rows of the element type, so the test has to stop here if
  // it is empty.
  ASSERT_TRUE(rows[10].documentNested);
  EXPECT_EQ(rows[10].documentNested()[0].allowed, "a number in [0, 1] m");
  // Index 12 is the last row. A required key shows this word in place of a default, not the
  // member's initial 0.
  EXPECT_EQ(rows[12].fallback, "required");
}

TEST(FieldTable, FilesThatCannotBeReadAreReported) {
  testing_support::TempDir dir;
  try {
    engine::LoadRecord<Probe>(dir.File("absent.json"));
    // Reached only if the load did not throw. FAIL returns from the test instead of throwing, so
    // the catch below does not see it.
    FAIL();
  } catch (const ConfigError& e) {
    EXPECT_EQ(std::string(e.what()), dir.File("absent.json") + ": cannot read the configuration file");
  }
  // Ten thousand nested arrays: a clean refusal, not a stack overflow.
  std::ofstream(dir.File("deep.json")) << "{\"inner\": " << std::string(10000, '[') << std::string(10000, ']') << "}";
  // The temporary stream above is destroyed at the end of its statement, which flushes and closes
  // the file before it is loaded here.
  try {
    engine::LoadRecord<Probe>(dir.File("deep.json"));
    FAIL();
  } catch (const ConfigError& e) {
    // The arrays sit under 'inner', yet the message names no key: the depth is refused for the
    // file as a whole, not by the row.
    EXPECT_EQ(std::string(e.what()), dir.File("deep.json") + ": nested deeper than 16 levels");
  }
}

}  // namespace
