#pragma once
// The log: plain lines, warnings and errors. Lines go to stderr and, once a file is set
// (--log FILE), to that file as well. Tests read what was written through Log::Lines()
// and the per-level counts, which the state dump reports too.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Also write every line to `path` (appends); false with a message on stderr when the
  // file cannot be opened.
  static bool SetFile(const std::string& path);
  // Silence stderr (tests keep their output readable); the capture still records.
  static void SetEcho(bool echo);

  // The most recent lines (up to a few thousand are kept) and the count per level.
  static const std::vector<LogLine>& Lines();
  static size_t Count(LogLevel level);
  static bool Contains(std::string_view fragment);
  static void Clear();
};

}  // namespace engine
