/*
 * Sends every message through Write, which counts it, keeps it in memory, and copies it to stderr
 * and to a log file when those are enabled. All of this shares one static state, created on first
 * use. The counts keep growing when old lines are dropped, so they can exceed the number of lines
 * held.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {
constexpr size_t kKeptLines = 4096;
struct LogState {
  std::vector<LogLine> lines;
  size_t counts[3] = {0, 0, 0};
  std::ofstream file;
  bool echo = true;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  s.counts[static_cast<int>(level)]++;
  // Drops the older half in one go, so the shifting is paid once per 2048 lines: at 4096 lines,
  // 2048 go and the new one makes 2049.
  if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeptLines / 2);
  s.lines.push_back({level, std::string(text)});
  if (s.echo) std::cerr << Prefix(level) << text << '\n';
  if (s.file.is_open()) {
    s.file << Prefix(level) << text << '\n';
    // Flushed per line so that the text has left the stream's buffer if the process dies next.
    s.file.flush();
  }
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  // The previous file is closed first, so a failed open leaves no log file at all.
  s.file.close();
  s.file.open(path, std::ios::app);
  if (!s.file) {
    std::cerr << "error: cannot open log file " << path << '\n';
    return false;
  }
  return true;
}

void Log::SetEcho(bool echo) { State().echo = echo; }
const std::vector<LogLine>& Log::Lines() { return State().lines; }
size_t Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }

bool Log::Contains(std::string_view fragment) {
  for (const LogLine& l : State().lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  LogState& s = State();
  s.lines.clear();
  s.counts[0] = s.counts[1] = s.counts[2] = 0;
}

}  // namespace engine
