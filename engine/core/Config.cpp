/*
 * Reads typed values out of one JSON object and turns every mismatch into a ConfigError naming the
 * file and key path. Each typed read goes through Take, which records the key as used; Finish then
 * compares the object's keys with that record, so it belongs after the last read. Nested readers
 * hold their own copy of the JSON and their own record, so each needs its own Finish.
 */
#include "engine/core/Config.h"

#include <cmath>

#include "engine/core/Files.h"

namespace engine {

ConfigReader::ConfigReader(nlohmann::json value, std::string file, std::string path)
    : _json(std::move(value)), _file(std::move(file)), _path(std::move(path)) {
  if (!_json.is_object()) throw ConfigError(_file + ": " + (_path.empty() ? "the file" : _path) + " must be a JSON object");
}

ConfigReader ConfigReader::FromFile(const std::string& path) {
  return ConfigReader(ParseConfigFile(path), path);
}

// At the top level the path is just the key; inside a reader whose path is "a", key "b" is
// reported as "a.b".
void ConfigReader::Fail(const std::string& key, const std::string& why) const {
  throw ConfigError(_file + ": key '" + (_path.empty() ? key : _path + "." + key) + "': " + why);
}

// Returns null for an absent key, which callers treat as "keep the default". The pointer refers
// into _json, so it is good only while this reader lives. Has does not come through here and so
// does not mark a key as used.
const nlohmann::json* ConfigReader::Take(const std::string& key) {
  auto it = _json.find(key);
  if (it == _json.end()) return nullptr;
  _used.insert(key);
  return &*it;
}

void ConfigReader::Float(const std::string& key, float& out, float min, float max) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!v->is_number()) Fail(key, "expected a number");
  const double d = v->get<double>();
  // Tested before the limits because NaN compares false with both and would pass them.
  if (!std::isfinite(d)) Fail(key, "expected a finite number");
  // Limits are inclusive. The last test matters when they are infinite: 1e39 fits a double but not
  // a float.
  if (d < min || d > max || std::abs(d) > std::numeric_limits<float>::max()) Fail(key, "value " + v->dump() + " is outside [" + std::to_string(min) + ", " + std::to_string(max) + "]");
  out = static_cast<float>(d);
}

void ConfigReader::Int(const std::string& key, int& out, int min, int max) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  // A number written with a fraction is refused even when whole: 3 passes, 3.0 does not.
  if (!v->is_number_integer()) Fail(key, "expected an integer");
  // Above the signed range, the value would read back wrapped around to a negative one.
  if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
    Fail(key, "value " + v->dump() + " is outside [" + std::to_string(min) + ", " + std::to_string(max) + "]");
  // Read as long long so that a value beyond int, such as 3000000000, is compared with the limits
  // before it is narrowed.
  const long long n = v->get<long long>();
  if (n < min || n > max) Fail(key, "value " + v->dump() + " is outside [" + std::to_string(min) + ", " + std::to_string(max) + "]");
  out = static_cast<int>(n);
}

void ConfigReader::Bool(const std::string& key, bool& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!v->is_boolean()) Fail(key, "expected true or false");
  out = v->get<bool>();
}

void ConfigReader::String(const std::string& key, std::string& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!v->is_string()) Fail(key, "expected a string");
  out = v->get<std::string>();
}

// A JSON number as a float; one beyond the float range would silently become infinity.
static float Element(const ConfigReader& r, const std::string& key, const nlohmann::json& v, size_t i) {
  if (!v.is_number()) r.Fail(key, "element " + std::to_string(i) + " is not a number");
  const double d = v.get<double>();
  if (std::abs(d) > std::numeric_limits<float>::max()) r.Fail(key, "element " + std::to_string(i) + " is out of range");
  return static_cast<float>(d);
}

// Accepts lo to hi elements and writes only as many as the array has, so `out` needs room for hi
// floats and keeps its earlier values past the array's end.
static void Numbers(const ConfigReader& r, const std::string& key, const nlohmann::json& v, size_t lo, size_t hi, float* out) {
  if (!v.is_array() || v.size() < lo || v.size() > hi)
    r.Fail(key, "expected an array of " + std::to_string(lo) + (lo == hi ? "" : " to " + std::to_string(hi)) + " numbers");
  for (size_t i = 0; i < v.size(); ++i) out[i] = Element(r, key, v[i], i);
}

void ConfigReader::Vec2(const std::string& key, Vector2& out) {
  // Numbers fills the vector through a pointer to x, which relies on the components lying next to
  // each other in memory.
  if (const nlohmann::json* v = Take(key)) Numbers(*this, key, *v, 2, 2, &out.x);
}
void ConfigReader::Vec3(const std::string& key, Vector3& out) {
  if (const nlohmann::json* v = Take(key)) Numbers(*this, key, *v, 3, 3, &out.x);
}
void ConfigReader::Colour(const std::string& key, Color& out) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  // Alpha starts at 1, so [1, 0, 0] is opaque red. Reading into a local leaves `out` untouched if
  // a channel is rejected.
  float c[4] = {0, 0, 0, 1};
  Numbers(*this, key, *v, 3, 4, c);
  for (float x : c)
    if (x < 0.0f || x > 1.0f) Fail(key, "colour channels are 0 to 1");
  out = Color(c[0], c[1], c[2], c[3]);
}
void ConfigReader::Floats(const std::string& key, std::vector<float>& out, float min, float max) {
  const nlohmann::json* v = Take(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "expected an array of numbers");
  // Collected apart and moved over at the end: a bad element throws with `out` unchanged, while an
  // empty array in the file does empty it.
  std::vector<float> r;
  for (size_t i = 0; i < v->size(); ++i) {
    const float f = Element(*this, key, (*v)[i], i);
    if (f < min || f > max) Fail(key, "element " + std::to_string(i) + " is out of range");
    r.push_back(f);
  }
  out = std::move(r);
}

ConfigReader ConfigReader::Object(const std::string& key) {
  const nlohmann::json* v = Take(key);
  const std::string path = _path.empty() ? key : _path + "." + key;
  // An absent object reads as an empty one, so the caller can run the same reads and Finish and
  // every field keeps its default.
  if (!v) return ConfigReader(nlohmann::json::object(), _file, path);
  if (!v->is_object()) Fail(key, "expected an object");
  return ConfigReader(*v, _file, path);
}

std::vector<ConfigReader> ConfigReader::Objects(const std::string& key) {
  std::vector<ConfigReader> out;
  const nlohmann::json* v = Take(key);
  if (!v) return out;
  if (!v->is_array()) Fail(key, "expected an array of objects");
  const std::string path = _path.empty() ? key : _path + "." + key;
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_object()) Fail(key, "element " + std::to_string(i) + " is not an object");
    // The index goes into the path, so a bad "x" in the second element of "items" is reported as
    // "items[1].x".
    out.emplace_back((*v)[i], _file, path + "[" + std::to_string(i) + "]");
  }
  return out;
}

std::vector<std::string> ConfigReader::Keys() const {
  std::vector<std::string> k;
  for (auto& [key, v] : _json.items()) k.push_back(key);
  return k;
}

// Stops at the first unused key, since Fail throws. For a nested object it checks only that its
// key was asked for, not what lies inside.
void ConfigReader::Finish() {
  for (auto& [key, v] : _json.items())
    if (!_used.count(key)) Fail(key, "unknown key");
}

}  // namespace engine
