#pragma once
// The persistent key-value store of integers.
//
// One human-readable JSON file (`store.json` in the data directory). Changes live in memory
// until Flush, which writes the whole store through a temporary file, fsync and rename: a
// flush is all or nothing, and a crash leaves the previous file intact. A missing file is
// an empty store. A corrupt one (not a JSON object of 32-bit integers) is renamed aside to
// the first free `store.json.corrupt-N` (every bad copy is kept) with a warning, and the
// store starts empty. A file that cannot be read (permissions, not a file) is no proof of
// corruption: Open throws StoreError and leaves it alone, as it does when a corrupt file
// cannot be moved aside.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class KeyValueStore {
 public:
  // Opens the store file in `dataDir` (created on the first flush). Throws StoreError
  // ("store: ...") when the file is there but cannot be read or set aside; the store is
  // then closed.
  static void Open(const std::string& dataDir);
  // Forgets everything in memory and detaches from any file (tests).
  static void Close();
  static const std::string& path();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store to disk; false (with an error logged) when it could not, in which
  // case the file on disk is what it was before.
  static bool Flush();
  static const std::map<std::string, int, std::less<>>& All();

  // $XDG_DATA_HOME/ironhaul, else ~/.local/share/ironhaul, else ./ironhaul-data.
  static std::string DefaultDataDir();
};

}  // namespace engine
