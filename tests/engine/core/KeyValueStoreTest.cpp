/*
 * Exercises the key-value store against real files in a temporary directory: values are set,
 * flushed, and read back by opening the same directory again, which drops whatever was held in
 * memory. The store is reached through static calls, so the tests share it; each one opens it on a
 * directory of its own and finishes with Close. Corrupt input is staged by writing store.json by
 * hand, and failed or interrupted renames by setting static members of engine::Files.
 */
#include "engine/core/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"

using engine::KeyValueStore;
using testing_support::TempDir;

namespace {
// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// store opens the file.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
std::string ReadFile(const std::string& path) {
  std::string s;
  engine::Files::ReadAll(path, s);
  return s;
}
}  // namespace

TEST(KeyValueStore, RoundTripThroughTheFile) {
  TempDir dir;
  KeyValueStore::Open(dir.path());
  EXPECT_FALSE(KeyValueStore::HasKey("Bonds"));
  EXPECT_EQ(KeyValueStore::GetInt("IsFirstLaunch", 1), 1);
  KeyValueStore::SetInt("Bonds", 250);
  // The lowest 32-bit int is written as a subtraction because 2147483648 does not fit an int, so
  // negating it would give a wider type.
  KeyValueStore::SetInt("Negative", -2147483647 - 1);
  KeyValueStore::SetInt("Gone", 3);
  KeyValueStore::DeleteKey("Gone");
  ASSERT_TRUE(KeyValueStore::Flush());
  // Reopening makes the checks below read the file rather than memory. "Gone" was set and deleted
  // before the flush, so it must not have reached the disk.
  KeyValueStore::Open(dir.path());
  EXPECT_EQ(KeyValueStore::GetInt("Bonds", 0), 250);
  EXPECT_EQ(KeyValueStore::GetInt("Negative", 0), -2147483647 - 1);
  EXPECT_FALSE(KeyValueStore::HasKey("Gone"));
  KeyValueStore::Close();
}

TEST(KeyValueStore, UnflushedChangesAreNotOnDisk) {
  TempDir dir;
  KeyValueStore::Open(dir.path());
  KeyValueStore::SetInt("Bonds", 5);
  KeyValueStore::Open(dir.path());  // as after a crash before any flush
  EXPECT_FALSE(KeyValueStore::HasKey("Bonds"));
  KeyValueStore::Close();
}

TEST(KeyValueStore, CorruptFilesAreSetAsideWithAWarning) {
  // In order: text that is not JSON, a root that is an array, a fraction, a string, one above the
  // highest int, one below the lowest, and an empty file. One bad value is enough to condemn the
  // whole file.
  const char* bad[] = {"{not json", "[1, 2]", "{\"Bonds\": 1.5}", "{\"Bonds\": \"ten\"}", "{\"Bonds\": 2147483648}",
                       "{\"Bonds\": -2147483649}", ""};
  for (const char* text : bad) {
    // A new directory for every text keeps the number of the set-aside copy at 1.
    TempDir dir;
    engine::Log::SetEcho(false);
    // Without this, warnings from the previous text would add to the count of exactly one.
    engine::Log::Clear();
    WriteFile(dir.File("store.json"), text);
    KeyValueStore::Open(dir.path());
    EXPECT_FALSE(KeyValueStore::HasKey("Bonds")) << text;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u) << text;
    EXPECT_EQ(ReadFile(dir.File("store.json.corrupt-1")), text);
    EXPECT_FALSE(std::filesystem::exists(dir.File("store.json"))) << text;
    // The store works on from empty.
    KeyValueStore::SetInt("Bonds", 1);
    EXPECT_TRUE(KeyValueStore::Flush());
    KeyValueStore::Open(dir.path());
    EXPECT_EQ(KeyValueStore::GetInt("Bonds", 0), 1);
  }
  KeyValueStore::Close();
}

TEST(KeyValueStore, EveryCorruptCopyIsKeptUnderItsOwnNumber) {
  TempDir dir;
  engine::Log::SetEcho(false);
  WriteFile(dir.File("store.json.corrupt-2"), "older");  // a gap is filled, nothing overwritten
  const char* copies[] = {"{first", "{second", "{third"};
  // The first copy takes 1, the lowest free number. 2 is held by "older", so the second copy goes
  // to 3 and the third to 4.
  const char* names[] = {"store.json.corrupt-1", "store.json.corrupt-3", "store.json.corrupt-4"};
  for (int i = 0; i < 3; ++i) {
    engine::Log::Clear();
    WriteFile(dir.File("store.json"), copies[i]);
    KeyValueStore::Open(dir.path());
    EXPECT_TRUE(engine::Log::Contains("store: " + dir.File("store.json") + " is corrupt; moved it to " +
                                      dir.File(names[i]) + " and started empty"));
  }
  // The copies are read only after all three opens, so a later move that overwrote an earlier copy
  // would show up here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(dir.File(names[i])), copies[i]);
  EXPECT_EQ(ReadFile(dir.File("store.json.corrupt-2")), "older");
  KeyValueStore::Close();
}

// A file that cannot be read, or a corrupt one that cannot be moved, is left where it is and
// the store refuses to open: starting empty would throw away the bonds on the next flush.
TEST(KeyValueStore, AStoreThatCannotBeReadOrSetAsideStopsTheOpenAndIsLeftAlone) {
  engine::Log::SetEcho(false);
  {
    TempDir dir;
    WriteFile(dir.File("store.json"), "{broken");
    engine::Log::Clear();
    // Makes the rename fail with this error number; its system text, "Permission denied", is what
    // ends the expected message.
    engine::Files::failRenameWith = EACCES;
    try {
      KeyValueStore::Open(dir.path());
      // An open that succeeds never enters the catch block, so without this line the test would
      // pass when nothing was thrown.
      ADD_FAILURE() << "opened";
    } catch (const engine::StoreError& e) {
      EXPECT_EQ(std::string(e.what()), "store: " + dir.File("store.json") + " is corrupt and could not be moved aside to " +
                                           dir.File("store.json.corrupt-1") + " (Permission denied)");
    }
    // The setting is static and outlives this block; left in place, it would make later renames
    // fail as well.
    engine::Files::failRenameWith = 0;
    EXPECT_EQ(ReadFile(dir.File("store.json")), "{broken");
    EXPECT_FALSE(engine::Log::Contains("moved"));
    EXPECT_EQ(KeyValueStore::path(), "");  // nothing will flush over it
  }
  {
    TempDir dir;
    // A directory under the store's name is a path that exists but cannot be read as a file.
    std::filesystem::create_directory(dir.File("store.json"));
    try {
      KeyValueStore::Open(dir.path());
      ADD_FAILURE() << "opened";
    } catch (const engine::StoreError& e) {
      EXPECT_EQ(std::string(e.what()), "store: " + dir.File("store.json") + " is not a file; it is left as it is");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("store.json")));
  }
  KeyValueStore::Close();
}

TEST(KeyValueStore, ACrashBeforeTheRenameLeavesThePreviousFileIntact) {
  TempDir dir;
  KeyValueStore::Open(dir.path());
  KeyValueStore::SetInt("Bonds", 100);
  ASSERT_TRUE(KeyValueStore::Flush());
  // EXPECT_EXIT runs its block in a separate process, so the hook and the 999 set there do not
  // reach this one. Exit code 3 proves that the flush got as far as the rename; 0 would mean that
  // Flush returned.
  const std::string before = ReadFile(dir.File("store.json"));

  // The child process writes the new file in full, then dies just before the rename.
  EXPECT_EXIT(
      {
        engine::Files::beforeRenameHook = [] { _exit(3); };
        KeyValueStore::SetInt("Bonds", 999);
        KeyValueStore::Flush();
        _exit(0);
      },
      ::testing::ExitedWithCode(3), "");

  EXPECT_EQ(ReadFile(dir.File("store.json")), before);
  // The parent's memory still holds 100 from before, so only a reopen shows that the file itself
  // still loads.
  KeyValueStore::Open(dir.path());
  EXPECT_EQ(KeyValueStore::GetInt("Bonds", 0), 100);
  KeyValueStore::Close();
}

TEST(KeyValueStore, AFailedFlushReportsFailureAndKeepsTheOldFile) {
  TempDir dir;
  KeyValueStore::Open(dir.path());
  KeyValueStore::SetInt("Bonds", 7);
  // Puts a good file holding 7 on disk, which the failed flush below must leave alone.
  ASSERT_TRUE(KeyValueStore::Flush());
  // A directory where the temporary file must go makes the write fail.
  std::filesystem::create_directory(dir.File("store.json.tmp"));
  engine::Log::SetEcho(false);
  KeyValueStore::SetInt("Bonds", 8);
  EXPECT_FALSE(KeyValueStore::Flush());
  // Memory holds 8 at this point; reopening drops it and brings back the 7 from the file.
  KeyValueStore::Open(dir.path());
  EXPECT_EQ(KeyValueStore::GetInt("Bonds", 0), 7);
  KeyValueStore::Close();
}
