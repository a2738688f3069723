/*
 * Holds one process-wide map of integers and saves it to a JSON file on request. Open picks the
 * path and fills the map, the setters and deleters change memory and raise a dirty flag, and Flush
 * writes only when that flag is up and a path is set. Nothing here takes a lock, so callers on
 * several threads must arrange their own order.
 */
#include "engine/core/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Store {
  std::string path;
  std::map<std::string, int, std::less<>> values;
  bool dirty = false;
};
Store& S() {
  static Store s;
  return s;
}

// Parses the file's text; false if it is not an object of 32-bit integers.
bool Parse(const std::string& text, std::map<std::string, int, std::less<>>& out) {
  // With exceptions switched off, malformed text comes back as a discarded value instead of a
  // throw.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  for (auto& [k, v] : j.items()) {
    if (!v.is_number_integer()) return false;
    const auto wide = v.get<int64_t>();
    // Tested apart from the signed range because a huge unsigned value wraps when read as int64_t:
    // 18446744073709551615 becomes -1 and would pass the next check.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return false;
    out[k] = static_cast<int>(wide);
  }
  return true;
}
}  // namespace

std::string KeyValueStore::DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/ironhaul";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/ironhaul";
  return "ironhaul-data";
}

void KeyValueStore::Open(const std::string& dataDir) {
  namespace fs = std::filesystem;
  Store& s = S();
  s.values.clear();
  s.dirty = false;
  s.path = dataDir + "/store.json";
  std::error_code ec;
  const fs::file_status st = fs::status(s.path, ec);
  if (!fs::exists(st)) return;  // a first launch: an empty store
  // Builds the message before clearing the path it quotes. The empty path leaves the store closed,
  // so a later Flush writes nothing.
  auto refuse = [&s](const std::string& why) {
    const std::string message = "store: " + s.path + " " + why;
    s.path.clear();
    throw StoreError(message);
  };
  if (!fs::is_regular_file(st)) refuse("is not a file; it is left as it is");
  std::string text, error;
  if (!Files::ReadAll(s.path, text, &error)) refuse("cannot be read (" + error + "); it is left as it is");
  // Parsed into a separate map, since Parse may have added some entries before it meets a bad one.
  std::map<std::string, int, std::less<>> parsed;
  if (Parse(text, parsed)) {
    s.values = std::move(parsed);
    return;
  }
  // Keep every bad copy: the first free numbered name.
  std::string aside;
  for (int n = 1;; ++n) {
    aside = s.path + ".corrupt-" + std::to_string(n);
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
  }
  if (!Files::RenameNoReplace(s.path, aside, &error)) refuse("is corrupt and could not be moved aside to " + aside + " (" + error + ")");
  Log::Warning("store: " + s.path + " is corrupt; moved it to " + aside + " and started empty");
}

void KeyValueStore::Close() {
  Store& s = S();
  s.values.clear();
  s.path.clear();
  s.dirty = false;
}

const std::string& KeyValueStore::path() { return S().path; }

int KeyValueStore::GetInt(std::string_view key, int def) {
  auto& v = S().values;
  auto it = v.find(key);
  return it == v.end() ? def : it->second;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Store& s = S();
  auto it = s.values.find(key);
  // Setting an equal value leaves the flag alone and spares the next Flush a write.
  if (it != s.values.end() && it->second == value) return;
  s.values[std::string(key)] = value;
  s.dirty = true;
}

bool KeyValueStore::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  Store& s = S();
  if (auto it = s.values.find(key); it != s.values.end()) {
    s.values.erase(it);
    s.dirty = true;
  }
}

void KeyValueStore::DeleteAll() {
  S().values.clear();
  // Marked even if the map was already empty, so the next Flush writes an empty object.
  S().dirty = true;
}

bool KeyValueStore::Flush() {
  Store& s = S();
  // A closed store also reports success, although nothing reaches the disk.
  if (s.path.empty() || !s.dirty) return true;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string error;
  if (!Files::WriteAtomically(s.path, j.dump(2) + "\n", &error)) {
    Log::Error("store: flush failed, the previous file is kept: " + error);
    return false;
  }
  // Cleared only after a successful write, so a failed flush is tried again on the next call.
  s.dirty = false;
  return true;
}

const std::map<std::string, int, std::less<>>& KeyValueStore::All() { return S().values; }

}  // namespace engine
