#pragma once
// Config records as data. A record is a plain struct whose default member initialisers are
// its defaults; beside it sits one table of its fields, and these templates read, check,
// write and document every record the same way:
//
//   const engine::FieldTable<BagConfig>& BagConfig::Fields() {
//     static const engine::FieldTable<BagConfig> table{"BagConfig", {
//         engine::Row("maxCount", &BagConfig::maxCount, "items", {1, 1000}),
//         engine::Row("maxDistanceDrop", &BagConfig::maxDistanceDrop, "m", {0.01, 100}),
//     }};
//     return table;
//   }
//
//   BagConfig bag = engine::ReadRecord<BagConfig>(json, engine::FieldPath("bag.json"));
//   nlohmann::json dumped = engine::WriteRecord(bag);           // the dump's "config"
//   std::vector<engine::FieldDoc> rows = engine::DocumentRecord<BagConfig>();  // the README
//
// ReadRecord refuses, with a ConfigError of the form
//   "FILE: key 'KEY': value VALUE REASON; allowed: WHAT"
// unknown keys, missing required keys, wrong types, values out of range and values that are
// not finite; a table's cross-field check (defaultFuel <= maxFuel) runs after its fields.
// Numbers are limited per field (each component of a vector or colour), so a table row
// states the unit and the range once for the reader, the dump and the documentation.
//
// Kinds of field: float, int, bool, std::string, Vector2, Vector3, Color, LayerMask (layer
// names separated by commas), a nested record (any type with a Fields() table), and
// std::vector, std::optional and std::map<std::string, …> of those. Other value types
// specialise FieldCodec (engine/input/KeyField.h does it for KeyCode); a row whose JSON
// form differs from its member's type names its own codec with RowWith (PhysicsSettings'
// layer pairs). A new config file is one struct, one table and one line in
// content/config/Configs.cpp; a new field is one member and one row.
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// JSON nested deeper than this is refused while parsing, before anything walks the tree.
inline constexpr int kMaxConfigDepth = 16;

// Parses a config file's text ("file" names it in messages): malformed JSON, or nesting
// deeper than kMaxConfigDepth, throws ConfigError. Comments are allowed.
nlohmann::json ParseConfigText(const std::string& text, const std::string& file);
// Reads and parses a file; a missing or unreadable file throws ConfigError too.
nlohmann::json ParseConfigFile(const std::string& path);

// Where a value sits: the file and the key path inside it ("day.fogColor", "Walking[2]").
class FieldPath {
 public:
  explicit FieldPath(std::string file, std::string key = "") : _file(std::move(file)), _key(std::move(key)) {}
  FieldPath Child(std::string_view key) const;
  FieldPath Element(size_t index) const;
  const std::string& file() const { return _file; }
  const std::string& key() const { return _key; }
  // Throws "FILE: key 'KEY': WHY" (or "FILE: WHY" at the top of the file).
  [[noreturn]] void Fail(const std::string& why) const;
  // Throws "FILE: key 'KEY': value VALUE REASON; allowed: ALLOWED".
  [[noreturn]] void Refuse(const nlohmann::json& value, const std::string& reason, const std::string& allowed) const;

 private:
  std::string _file, _key;
};

// The closed range of a number (of each component of a vector or colour).
struct Limits {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
};

enum class Need { Optional, Required };

// A value as text for messages: short JSON, cut after a few dozen characters; non-finite
// numbers as inf / -inf / nan.
std::string ValueText(const nlohmann::json& value);
// A number as the shortest text that reads back the same ("0.5", "1e-06", "30000").
std::string NumberText(double value);
std::string NumberText(float value);
// "[min, max]" (ints without a fraction), followed by the unit when there is one.
std::string RangeText(Limits limits, std::string_view unit, bool integer = false);

// How one C++ type is read from JSON, written back and described ("a number in [0, 1] s").
template <class T, class = void>
struct FieldCodec;

template <class T>
concept FieldRecord = requires { T::Fields(); };

// A value type whose rows must state a range.
template <class T>
inline constexpr bool kNeedsLimits = false;
template <> inline constexpr bool kNeedsLimits<float> = true;
template <> inline constexpr bool kNeedsLimits<int> = true;
template <> inline constexpr bool kNeedsLimits<Vector2> = true;
template <> inline constexpr bool kNeedsLimits<Vector3> = true;

// The record a value holds, directly or in a list, an optional or a map (void if none).
template <class T>
struct NestedRecord { using type = void; };
template <FieldRecord T>
struct NestedRecord<T> { using type = T; };
template <class T>
struct NestedRecord<std::vector<T>> : NestedRecord<T> {};
template <class T>
struct NestedRecord<std::optional<T>> : NestedRecord<T> {};
template <class T>
struct NestedRecord<std::map<std::string, T>> : NestedRecord<T> {};

// One row of a record's documentation.
struct FieldDoc {
  std::string key;
  std::string allowed;   // "a number in [0, 1] s", "true or false", "a DayEvent object"
  std::string fallback;  // the default as JSON, "required", or "see below" for a record
  std::string nested;    // the name of the record the value holds, if any
  std::string nestedRule;
  std::function<std::vector<FieldDoc>()> documentNested;
};

template <FieldRecord R>
std::vector<FieldDoc> DocumentRecord();

// One row of a record's table.
template <class R>
struct Field {
  std::string key;
  std::string unit;
  Limits limits;
  Need need = Need::Optional;
  std::string allowed;  // what the value may be, as messages and the README say it
  std::function<void(const nlohmann::json&, R&, const FieldPath&)> read;
  std::function<nlohmann::json(const R&)> write;
  std::string nested;  // the record the value holds, for the documentation
  std::string nestedRule;
  std::function<std::vector<FieldDoc>()> documentNested;
};

// A record's name, its rows and an optional check across fields (it calls FieldPath::Fail
// on the child path of the key it blames), with that rule in words.
template <class R>
struct FieldTable {
  std::string name;
  std::vector<Field<R>> fields;
  std::function<void(const R&, const FieldPath&)> check;
  std::string rule;  // what the check demands, in words, for the documentation
};

// A row reaching its value through `get` (a member, an element of a list), read and written
// by `Codec` (a value's own FieldCodec unless the row says otherwise).
template <class R, class T, class Get, class Codec = FieldCodec<T>>
Field<R> RowBy(std::string key, Get get, std::string unit, Limits limits, Need need = Need::Optional) {
  Field<R> f;
  f.key = std::move(key);
  f.unit = std::move(unit);
  f.limits = limits;
  f.need = need;
  f.allowed = Codec::Allowed(f.limits, f.unit);
  const Limits lim = f.limits;
  const std::string allowed = f.allowed;
  f.read = [get, lim, allowed](const nlohmann::json& v, R& r, const FieldPath& p) { Codec::Read(v, get(r), lim, allowed, p); };
  f.write = [get](const R& r) { return Codec::Write(get(const_cast<R&>(r))); };
  using N = typename NestedRecord<T>::type;
  if constexpr (!std::is_void_v<N>) {
    f.nested = N::Fields().name;
    f.nestedRule = N::Fields().rule;
    f.documentNested = [] { return DocumentRecord<N>(); };
  }
  return f;
}

// A row of a number or vector: its unit and range are part of the row.
template <class R, class T>
Field<R> Row(std::string key, T R::*member, std::string unit, Limits limits, Need need = Need::Optional) {
  return RowBy<R, T>(std::move(key), [member](R& r) -> T& { return r.*member; }, std::move(unit), limits, need);
}
// A row whose value is read by a codec of its own (a list of layer pairs by name, ...).
template <class Codec, class R, class T>
Field<R> RowWith(std::string key, T R::*member, Need need = Need::Optional) {
  return RowBy<R, T, std::function<T&(R&)>, Codec>(std::move(key), [member](R& r) -> T& { return r.*member; }, "", Limits{}, need);
}
// A row of a value without a range (a flag, a text, a key, a nested record; colours are 0..1).
template <class R, class T>
Field<R> Row(std::string key, T R::*member, Need need = Need::Optional) {
  static_assert(!kNeedsLimits<T>, "a number's row states its unit and range");
  return RowBy<R, T>(std::move(key), [member](R& r) -> T& { return r.*member; }, "", Limits{}, need);
}

namespace detail {
template <class R>
const Field<R>* FindField(const FieldTable<R>& t, std::string_view key) {
  for (const Field<R>& f : t.fields)
    if (f.key == key) return &f;
  return nullptr;
}
template <class R>
std::string KeyList(const FieldTable<R>& t) {
  std::string s;
  for (const Field<R>& f : t.fields) s += (s.empty() ? "" : ", ") + f.key;
  return s;
}
}  // namespace detail

// Reads the keys of `json` into `out` (absent optional keys keep their value) and checks
// the record; the first fault throws ConfigError. Sub-objects are read where they lie.
template <FieldRecord R>
void ReadRecord(const nlohmann::json& json, R& out, const FieldPath& path) {
  const FieldTable<R>& table = R::Fields();
  if (!json.is_object()) path.Refuse(json, "is not an object", "an object of " + detail::KeyList(table));
  for (auto it = json.begin(); it != json.end(); ++it)
    if (!detail::FindField(table, it.key()))
      path.Child(it.key()).Refuse(it.value(), "is not a known key", "one of " + detail::KeyList(table));
  for (const Field<R>& f : table.fields) {
    const auto it = json.find(f.key);
    if (it == json.end()) {
      if (f.need == Need::Required) path.Child(f.key).Fail("is missing (it has no default); allowed: " + f.allowed);
      continue;
    }
    f.read(*it, out, path.Child(f.key));
  }
  if (table.check) table.check(out, path);
}

template <FieldRecord R>
R ReadRecord(const nlohmann::json& json, const FieldPath& path) {
  R r;
  ReadRecord(json, r, path);
  return r;
}

// Parses a file and reads a record from it.
template <FieldRecord R>
R LoadRecord(const std::string& path) {
  return ReadRecord<R>(ParseConfigFile(path), FieldPath(path));
}

// Every field of the record, keyed as in the file (the state dump's "config").
template <FieldRecord R>
nlohmann::json WriteRecord(const R& r) {
  nlohmann::json j = nlohmann::json::object();
  for (const Field<R>& f : R::Fields().fields) j[f.key] = f.write(r);
  return j;
}

// The rows of a record: key, what is allowed, the default.
template <FieldRecord R>
std::vector<FieldDoc> DocumentRecord() {
  const R defaults{};
  std::vector<FieldDoc> rows;
  for (const Field<R>& f : R::Fields().fields) {
    std::string fallback = f.need == Need::Required ? "required" : ValueText(f.write(defaults));
    if (!f.nested.empty() && f.need != Need::Required) fallback = "see below";
    rows.push_back({f.key, f.allowed, fallback, f.nested, f.nestedRule, f.documentNested});
  }
  return rows;
}

// ---- codecs ----

template <>
struct FieldCodec<float> {
  static std::string Allowed(Limits l, std::string_view unit) { return "a number in " + RangeText(l, unit); }
  static void Read(const nlohmann::json& v, float& out, Limits l, const std::string& allowed, const FieldPath& p);
  static nlohmann::json Write(float v) { return v; }
};

template <>
struct FieldCodec<int> {
  static std::string Allowed(Limits l, std::string_view unit) { return "an integer in " + RangeText(l, unit, true); }
  static void Read(const nlohmann::json& v, int& out, Limits l, const std::string& allowed, const FieldPath& p);
  static nlohmann::json Write(int v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static std::string Allowed(Limits, std::string_view) { return "true or false"; }
  static void Read(const nlohmann::json& v, bool& out, Limits, const std::string& allowed, const FieldPath& p);
  static nlohmann::json Write(bool v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string Allowed(Limits, std::string_view) { return "a text"; }
  static void Read(const nlohmann::json& v, std::string& out, Limits, const std::string& allowed, const FieldPath& p);
  static nlohmann::json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vector2> {
  static std::string Allowed(Limits l, std::string_view unit) { return "[x, y], each in " + RangeText(l, unit); }
  static void Read(const nlohmann::json& v, Vector2& out, Limits l, const std::string& allowed, const FieldPath& p);
  static nlohmann::json Write(const Vector2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
  static std::string Allowed(Limits l, std::string_view unit) { return "[x, y, z], each in " + RangeText(l, unit); }
  static void Read(const nlohmann::json& v, Vector3& out, Limits l, const std::string& allowed, const FieldPath& p);
  static nlohmann::json Write(const Vector3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
  static std::string Allowed(Limits, std::string_view) { return "[r, g, b] or [r, g, b, a], each in [0, 1]"; }
  static void Read(const nlohmann::json& v, Color& out, Limits, const std::string& allowed, const FieldPath& p);
  static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <>
struct FieldCodec<LayerMask> {
  static std::string Allowed(Limits, std::string_view) { return "layer names separated by commas"; }
  static void Read(const nlohmann::json& v, LayerMask& out, Limits, const std::string& allowed, const FieldPath& p);
  static nlohmann::json Write(const LayerMask& m);
};

template <FieldRecord T>
struct FieldCodec<T> {
  static std::string Allowed(Limits, std::string_view) { return "an object (" + T::Fields().name + ")"; }
  static void Read(const nlohmann::json& v, T& out, Limits, const std::string&, const FieldPath& p) { ReadRecord(v, out, p); }
  static nlohmann::json Write(const T& v) { return WriteRecord(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Allowed(Limits l, std::string_view unit) { return "an array of: " + FieldCodec<T>::Allowed(l, unit); }
  static void Read(const nlohmann::json& v, std::vector<T>& out, Limits l, const std::string& allowed, const FieldPath& p) {
    if (!v.is_array()) p.Refuse(v, "is not an array", allowed);
    const std::string element = FieldCodec<T>::Allowed(l, "");
    std::vector<T> r(v.size());
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(v[i], r[i], l, element, p.Element(i));
    out = std::move(r);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json j = nlohmann::json::array();
    for (const T& e : v) j.push_back(FieldCodec<T>::Write(e));
    return j;
  }
};

// An optional value: absent or null stays empty; written as null when empty.
template <class T>
struct FieldCodec<std::optional<T>> {
  static std::string Allowed(Limits l, std::string_view unit) { return FieldCodec<T>::Allowed(l, unit) + ", or null"; }
  static void Read(const nlohmann::json& v, std::optional<T>& out, Limits l, const std::string& allowed, const FieldPath& p) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    T value{};
    FieldCodec<T>::Read(v, value, l, allowed, p);
    out = std::move(value);
  }
  static nlohmann::json Write(const std::optional<T>& v) { return v ? FieldCodec<T>::Write(*v) : nlohmann::json(); }
};

// An object of any names, each value of one kind.
template <class T>
struct FieldCodec<std::map<std::string, T>> {
  static std::string Allowed(Limits l, std::string_view unit) { return "an object of named values: " + FieldCodec<T>::Allowed(l, unit); }
  static void Read(const nlohmann::json& v, std::map<std::string, T>& out, Limits l, const std::string& allowed, const FieldPath& p) {
    if (!v.is_object()) p.Refuse(v, "is not an object", allowed);
    const std::string element = FieldCodec<T>::Allowed(l, "");
    std::map<std::string, T> r;
    for (auto it = v.begin(); it != v.end(); ++it) FieldCodec<T>::Read(it.value(), r[it.key()], l, element, p.Child(it.key()));
    out = std::move(r);
  }
  static nlohmann::json Write(const std::map<std::string, T>& v) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, e] : v) j[k] = FieldCodec<T>::Write(e);
    return j;
  }
};

}  // namespace engine
