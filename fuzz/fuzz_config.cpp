// The authored config files through the game's start-up loading: the first byte picks one
// of the files, the rest replaces its text in a copy of the authored folder, and every
// record is loaded from that folder. Any input is either loaded or refused with a
// ConfigError; anything else (a crash, a hang, another exception) is a finding.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/config/Configs.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"

namespace {
namespace fs = std::filesystem;
fs::path Folder() { return fs::temp_directory_path() / ("ironhaul-fuzz-config-" + std::to_string(::getpid())); }

// The game's own start-up loading: every record of every file, as the game reads them.
void LoadEverything(const std::string& dir) { (void)content::LoadConfigs(dir); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<std::string> files;
  static const std::string dir = [] {
    engine::Log::SetEcho(false);
    const fs::path d = Folder();
    fs::create_directories(d);
    for (const auto& e : fs::directory_iterator(IRONHAUL_CONFIG_DIR))
      if (e.path().extension() == ".json") {
        fs::copy_file(e.path(), d / e.path().filename(), fs::copy_options::overwrite_existing);
        files.push_back(e.path().filename().string());
      }
    std::sort(files.begin(), files.end());
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return d.string();
  }();
  if (size == 0) return 0;
  const std::string& name = files[data[0] % files.size()];
  const fs::path target = fs::path(dir) / name;
  // The machine's own faults (a full disk) are not findings: such an input is skipped.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  out.close();
  std::error_code ec;
  if (!out) {
    fs::copy_file(fs::path(IRONHAUL_CONFIG_DIR) / name, target, fs::copy_options::overwrite_existing, ec);
    return 0;
  }
  try {
    LoadEverything(dir);
  } catch (const engine::ConfigError&) {
  }
  fs::copy_file(fs::path(IRONHAUL_CONFIG_DIR) / name, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    // The copy could not be restored (a full disk): later inputs would be meaningless.
    std::fprintf(stderr, "fuzz_config: cannot restore %s: %s; stopping\n", target.c_str(), ec.message().c_str());
    std::_Exit(1);
  }
  engine::Log::Clear();
  return 0;
}
