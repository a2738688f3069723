#pragma once
// Reading authored configuration values (content/config/*.json) into plain records.
//
//   engine::ConfigReader r = engine::ConfigReader::FromFile(dir + "/train.json");
//   r.Float("maxSpeed", cfg.maxSpeed, 0.0f);        // optional key, limit >= 0
//   r.Int("maxCount", cfg.maxCount, 1, 100);
//   r.Finish();                                      // any key left over is an error
//
// Keys that are absent keep the record's default. A wrong type, a value outside its limits
// or an unknown key throws ConfigError with the file and the key path in the message.
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class ConfigReader {
 public:
  ConfigReader(nlohmann::json value, std::string file, std::string path = "");
  // Reads and parses a JSON file; throws ConfigError when missing or malformed.
  static ConfigReader FromFile(const std::string& path);

  static constexpr float kNoMin = -std::numeric_limits<float>::infinity();
  static constexpr float kNoMax = std::numeric_limits<float>::infinity();

  bool Has(const std::string& key) const { return _json.contains(key); }
  void Float(const std::string& key, float& out, float min = kNoMin, float max = kNoMax);
  void Int(const std::string& key, int& out, int min = std::numeric_limits<int>::min(),
           int max = std::numeric_limits<int>::max());
  void Bool(const std::string& key, bool& out);
  void String(const std::string& key, std::string& out);
  void Vec2(const std::string& key, Vector2& out);
  void Vec3(const std::string& key, Vector3& out);
  void Colour(const std::string& key, Color& out);  // [r, g, b] or [r, g, b, a], each 0..1
  void Floats(const std::string& key, std::vector<float>& out, float min = kNoMin, float max = kNoMax);
  // A nested object (to read with its own Finish), or an array of objects.
  ConfigReader Object(const std::string& key);
  std::vector<ConfigReader> Objects(const std::string& key);
  std::vector<std::string> Keys() const;
  // Throws for every key that no reader call asked for.
  void Finish();

  [[noreturn]] void Fail(const std::string& key, const std::string& why) const;
  const std::string& file() const { return _file; }

 private:
  const nlohmann::json* Take(const std::string& key);
  nlohmann::json _json;
  std::string _file, _path;
  std::set<std::string> _used;
};

}  // namespace engine
