// The persistent store's loader: any file content either loads as a store of 32-bit
// integers, which then flushes and reloads to the same values, or is set aside as corrupt.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    engine::Log::SetEcho(false);
    const auto d = std::filesystem::temp_directory_path() / ("ironhaul-fuzz-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("ironhaul-fuzz-store-" + std::to_string(::getpid())), ec);
    });
    return d.string();
  }();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
  {
    // The machine's own faults (a full disk) are not findings: such an input is skipped.
    std::ofstream out(dir + "/store.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) return 0;
  }

  engine::KeyValueStore::Open(dir);  // a StoreError here (unreadable) is a finding
  const auto loaded = engine::KeyValueStore::All();
  if (!std::filesystem::exists(dir + "/store.json")) {
    // Set aside: the copy must hold the bytes exactly, and the store starts empty.
    if (!loaded.empty() || std::filesystem::file_size(dir + "/store.json.corrupt-1", ec) != size) std::abort();
  } else {
    // One change (a key the input may hold already), flushed and read back whole.
    auto expected = loaded;
    const auto it = expected.find("__fuzz");
    const int value = it == expected.end() ? 1 : it->second ^ 1;
    expected["__fuzz"] = value;
    engine::KeyValueStore::SetInt("__fuzz", value);
    if (!engine::KeyValueStore::Flush()) {
      // A failed flush (a full disk) must leave the file as it was.
      std::string now;
      if (!engine::Files::ReadAll(dir + "/store.json", now) || now != std::string(reinterpret_cast<const char*>(data), size))
        std::abort();
      engine::KeyValueStore::Close();
      return 0;
    }
    engine::KeyValueStore::Open(dir);
    if (engine::KeyValueStore::All() != expected) std::abort();
  }
  engine::KeyValueStore::Close();
  engine::Log::Clear();
  return 0;
}
