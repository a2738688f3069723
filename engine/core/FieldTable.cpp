/*
 * Parses configuration text and converts its JSON values into typed fields, throwing ConfigError
 * at the first fault. FieldPath carries the file and key down to the codecs, and its Refuse builds
 * the message with ValueText, while RangeText and NumberText word the limits. Each codec here
 * assigns its output only after all checks have passed, so a refused value leaves the field as it
 * was.
 */
#include "engine/core/FieldTable.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Files.h"

namespace engine {

nlohmann::json ParseConfigText(const std::string& text, const std::string& file) {
  // The depth is checked as the parser meets each opening bracket, so a file of ten
  // thousand nested arrays is refused before any tree of that depth exists.
  bool tooDeep = false;
  // The outermost bracket arrives with depth 0, so with a maximum of 16 the sixteenth level (depth
  // 15) is accepted and the seventeenth (depth 16) sets the flag.
  nlohmann::json::parser_callback_t limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kMaxConfigDepth)
      tooDeep = true;
    // Returning false makes the parser discard the value, not stop. It still reads to the end of
    // the text, and everything after the flag is set is dropped too.
    return !tooDeep;
  };
  nlohmann::json j;
  try {
    // The two flags ask for exceptions on errors and for comments to be skipped.
    j = nlohmann::json::parse(text, limit, true, true);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and numbers too large for a double ("1e400").
    if (tooDeep) throw ConfigError(file + ": nested deeper than " + std::to_string(kMaxConfigDepth) + " levels");
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
    std::string why = e.what();
    if (const size_t at = why.find("] "); at != std::string::npos) why = why.substr(at + 2);
    throw ConfigError(file + ": not valid JSON: " + why);
  }
  // Text that is too deep but otherwise well formed raises no exception, so the flag is tested
  // here as well; without this the caller would get a tree with parts discarded.
  if (tooDeep) throw ConfigError(file + ": nested deeper than " + std::to_string(kMaxConfigDepth) + " levels");
  return j;
}

nlohmann::json ParseConfigFile(const std::string& path) {
  std::string text;
  if (!Files::ReadAll(path, text)) throw ConfigError(path + ": cannot read the configuration file");
  return ParseConfigText(text, path);
}

FieldPath FieldPath::Child(std::string_view key) const {
  // An empty key stands for the top of the file, so the first level gets no leading dot.
  return FieldPath(_file, _key.empty() ? std::string(key) : _key + "." + std::string(key));
}

FieldPath FieldPath::Element(size_t index) const { return FieldPath(_file, _key + "[" + std::to_string(index) + "]"); }

void FieldPath::Fail(const std::string& why) const {
  throw ConfigError(_file + ": " + (_key.empty() ? "" : "key '" + _key + "': ") + why);
}

void FieldPath::Refuse(const nlohmann::json& value, const std::string& reason, const std::string& allowed) const {
  Fail("value " + ValueText(value) + " " + reason + "; allowed: " + allowed);
}

std::string NumberText(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // Whole numbers in full ("100000", not "1e+05"); the rest as short as reads back the same.
  if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
  return std::string(buf, r.ptr);
}

std::string NumberText(float v) {
  // Fractions are formatted as float here, because the shortest text depends on the type: 0.1f
  // widened to double would print as 0.10000000149011612.
  if (!std::isfinite(v) || (std::abs(v) < 1e15f && v == std::floor(v))) return NumberText(static_cast<double>(v));
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string ValueText(const nlohmann::json& v) {
  if (v.is_number_float()) {
    // A float written into JSON reads best as the float it was (0.0111, not 0.01109999977).
    const double d = v.get<double>();
    const float f = static_cast<float>(d);
    // A double that survives the trip through float is printed as a float. 0.1 typed in a file
    // does not survive it and is printed as a double, which also gives "0.1".
    return std::isfinite(d) && static_cast<double>(f) == d ? NumberText(f) : NumberText(d);
  }
  std::string s;
  // A flat array element by element, so an infinite component reads as -inf, not null.
  const bool flat = v.is_array() && v.size() <= 8 &&
                    std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_primitive(); });
  if (flat) {
    // The elements are primitive, so the recursion goes one level deep.
    for (const nlohmann::json& e : v) s += (s.empty() ? "[" : ", ") + ValueText(e);
    s = s.empty() ? "[]" : s + "]";
  } else {
    s = v.dump();
  }
  constexpr size_t kLongest = 48;
  if (s.size() > kLongest) s = s.substr(0, kLongest) + "...";
  return s;
}

std::string RangeText(Limits l, std::string_view unit, bool integer) {
  auto text = [integer](double x) {
    // Casting an infinity to an integer is undefined, so an open end goes to NumberText and reads
    // as inf or -inf.
    if (integer && std::isfinite(x)) return std::to_string(static_cast<long long>(x));
    return NumberText(x);
  };
  std::string s = "[" + text(l.min) + ", " + text(l.max) + "]";
  if (!unit.empty()) s += " " + std::string(unit);
  return s;
}

namespace {
// A JSON number within the limits and the float range, or a refusal.
float Number(const nlohmann::json& v, Limits l, const std::string& allowed, const FieldPath& p) {
  // Refuse never returns, so each check relies on the ones before it: get is reached only for
  // numbers.
  if (!v.is_number()) p.Refuse(v, "is not a number", allowed);
  const double d = v.get<double>();
  if (!std::isfinite(d)) p.Refuse(v, "is not finite", allowed);
  // Both ends of the range are allowed. The test runs on the double, before narrowing, since a
  // value beyond the float range must not reach the cast.
  if (d < l.min || d > l.max || std::abs(d) > std::numeric_limits<float>::max()) p.Refuse(v, "is out of range", allowed);
  return static_cast<float>(d);
}

// Fills `out` element by element, possibly before a later element is refused, so callers pass a
// local array with room for `hi` floats. Entries beyond a shorter input are left untouched.
void Numbers(const nlohmann::json& v, float* out, size_t lo, size_t hi, Limits l, const std::string& allowed, const FieldPath& p) {
  if (!v.is_array() || v.size() < lo || v.size() > hi) p.Refuse(v, "is not an array of " + std::to_string(lo) + (lo == hi ? "" : " or " + std::to_string(hi)) + " numbers", allowed);
  for (size_t i = 0; i < v.size(); ++i) {
    const nlohmann::json& e = v[i];
    if (!e.is_number()) p.Refuse(v, "has an element that is not a number", allowed);
    const double d = e.get<double>();
    if (!std::isfinite(d)) p.Refuse(v, "has an element that is not finite", allowed);
    if (d < l.min || d > l.max || std::abs(d) > std::numeric_limits<float>::max()) p.Refuse(v, "has an element out of range", allowed);
    out[i] = static_cast<float>(d);
  }
}
}  // namespace

void FieldCodec<float>::Read(const nlohmann::json& v, float& out, Limits l, const std::string& allowed, const FieldPath& p) {
  out = Number(v, l, allowed, p);
}

void FieldCodec<int>::Read(const nlohmann::json& v, int& out, Limits l, const std::string& allowed, const FieldPath& p) {
  // The JSON type decides, not the value: 3.0 is stored as a float and is refused as not an
  // integer.
  if (!v.is_number_integer()) p.Refuse(v, v.is_number() ? "is not an integer" : "is not a number", allowed);
  // Above the signed range the value would read back wrapped around to a negative one.
  if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
    p.Refuse(v, "is out of range", allowed);
  const long long n = v.get<long long>();
  // The int bounds matter when the limits are wider than int: 3000000000 fits a long long but
  // would not survive the cast below.
  if (static_cast<double>(n) < l.min || static_cast<double>(n) > l.max || n < std::numeric_limits<int>::min() ||
      n > std::numeric_limits<int>::max())
    p.Refuse(v, "is out of range", allowed);
  out = static_cast<int>(n);
}

void FieldCodec<bool>::Read(const nlohmann::json& v, bool& out, Limits, const std::string& allowed, const FieldPath& p) {
  if (!v.is_boolean()) p.Refuse(v, "is not true or false", allowed);
  out = v.get<bool>();
}

void FieldCodec<std::string>::Read(const nlohmann::json& v, std::string& out, Limits, const std::string& allowed, const FieldPath& p) {
  if (!v.is_string()) p.Refuse(v, "is not a text", allowed);
  out = v.get<std::string>();
}

void FieldCodec<Vector2>::Read(const nlohmann::json& v, Vector2& out, Limits l, const std::string& allowed, const FieldPath& p) {
  float c[2];
  Numbers(v, c, 2, 2, l, allowed, p);
  out = Vector2(c[0], c[1]);
}

void FieldCodec<Vector3>::Read(const nlohmann::json& v, Vector3& out, Limits l, const std::string& allowed, const FieldPath& p) {
  float c[3];
  Numbers(v, c, 3, 3, l, allowed, p);
  out = Vector3(c[0], c[1], c[2]);
}

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, Limits, const std::string& allowed, const FieldPath& p) {
  // Alpha is preset to 1 and stays so for a three-element array: [1, 0, 0] gives opaque red. The
  // row's own limits are ignored in favour of 0 to 1.
  float c[4] = {0, 0, 0, 1};
  Numbers(v, c, 3, 4, Limits{0.0, 1.0}, allowed, p);
  out = Color(c[0], c[1], c[2], c[3]);
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& v, LayerMask& out, Limits, const std::string& allowed, const FieldPath& p) {
  if (!v.is_string()) p.Refuse(v, "is not a text", allowed);
  // "Ground, Train": names around commas, spaces trimmed.
  const std::string names = v.get<std::string>();
  LayerMask mask;
  size_t start = 0;
  // With "Ground, Train" (13 characters) the names end at 6 and 13, and start becomes 14, which
  // ends the loop. Because of the <=, an empty text, or the empty name after a trailing comma, is
  // looked up as well.
  while (start <= names.size()) {
    size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    const size_t a = name.find_first_not_of(' '), b = name.find_last_not_of(' ');
    name = a == std::string::npos ? std::string() : name.substr(a, b - a + 1);
    const int layer = LayerMask::NameToLayer(name);
    if (layer < 0) p.Refuse(v, "names '" + name + "', which is not a layer", allowed);
    // Naming a layer twice sets the same bit again and changes nothing.
    mask.value |= 1u << layer;
    start = end + 1;
  }
  out = mask;
}

// Names come out in layer order, whatever order they were read in, and an empty mask gives an
// empty text.
nlohmann::json FieldCodec<LayerMask>::Write(const LayerMask& m) {
  std::string s;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (m.Contains(layer)) s += (s.empty() ? "" : ", ") + std::string(LayerMask::LayerToName(layer));
  return s;
}

}  // namespace engine
