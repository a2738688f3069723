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
  // Reads a whole file; false (with the reason in *error) when it cannot be opened or read.
  static bool ReadAll(const std::string& path, std::string& out, std::string* error = nullptr);
  // Renames `from` to `to` unless `to` exists; false with the reason in *error.
  static bool RenameNoReplace(const std::string& from, const std::string& to, std::string* error);
  // Test seam: when set, RenameNoReplace fails with this errno instead of renaming.
  static inline int failRenameWith = 0;

  // Writes an output the user named (a state dump): a symlink is followed; a regular file
  // or a new one is written atomically (WriteAtomically on the link's target); a pipe or a
  // device node is written through and never replaced (a pipe needs a reader already). A
  // folder or a socket is refused.
  static bool WriteOutput(const std::string& path, const std::string& contents, std::string* error);
  // Start-up check of such an output: "" when it can be written, else the reason. A pipe
  // that passes is held open (in *heldFd, to close after the last write) so that its reader
  // does not see the end of the stream before the write.
  static std::string CheckOutput(const std::string& path, int* heldFd);
  // Start-up check of a folder the game keeps files in: created when missing, then probed
  // by writing a file in it. "" when usable, else the reason.
  static std::string CheckWritableFolder(const std::string& dir);
};

}  // namespace engine
