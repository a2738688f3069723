#pragma once
// Small file helpers shared by the store, the dump and the screenshot writer.
#include <string>

namespace engine {

struct Files {
  // Writes `contents` to `path` through `path.tmp`, fsync and rename, so that a crash
  // leaves either the old file or the new one, never half of one. Creates missing parent
  // directories. False with a reason in *error on failure.
  static bool WriteAtomically(const std::string& path, const std::string& contents, std::string* error);
  // Test seam: called after the temporary file is complete, before the rename.
  static inline void (*beforeRenameHook)() = nullptr;
  static bool ReadAll(const std::string& path, std::string& out);
};

}  // namespace engine
