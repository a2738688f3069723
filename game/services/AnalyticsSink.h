#pragma once
// Appends JSON lines to a file in the data folder from a writer thread of its own, so the
// frame never waits on the disk.
//
// Append() only queues the line (a short lock, no I/O). The writer opens the file lazily,
// rotates it to `<path>.1` (replacing an older one) before a line would take it past
// `maxFileBytes`, stops short of the last `reserveBytes` of free disk space (the
// store saves beside it), and on any failure (a read-only folder, a full disk, a size cap) drops
// the lines it holds and cuts back a half-written line, so the file stays whole lines. The
// first drop leaves one warning for the main thread to log (TakeWarning); the writer
// itself never logs, since the log belongs to the main thread. Later lines are tried
// again, so writing resumes once the disk has room.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game {

class AnalyticsSink {
 public:
  struct Options {
    std::string path;                   // the file; its folder must exist
    int64_t maxFileBytes = 1 << 20;     // [bytes] [Limit: >= 256] rotate before passing it
    size_t queueLimit = 4096;           // [lines] a fuller queue drops new lines
    // [bytes] free space the file leaves on its disk, so that the store can still save
    int64_t reserveBytes = 1 << 20;
  };

  explicit AnalyticsSink(Options options);
  // Writes what is queued, then stops the writer.
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  // Queues one line (without its newline). False when it was dropped at once (queue full).
  bool Append(std::string line);
  // Waits until every queued line has been written or dropped (tests and shutdown).
  void Drain();

  // Lines written to disk / lines dropped, so far.
  uint64_t written() const { return _written.load(); }
  uint64_t dropped() const { return _dropped.load(); }
  const std::string& path() const { return _options.path; }
  // The warning of the first drop, once; "" otherwise. Main thread.
  std::string TakeWarning();

 private:
  void Run();
  void WriteBatch(std::vector<std::string>& batch);
  bool Open(std::string& why);
  void Close();
  void Drop(uint64_t count, const std::string& why);

  Options _options;
  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::vector<std::string> _queue;
  bool _stop = false;
  bool _busy = false;  // the writer holds a batch
  std::atomic<uint64_t> _written{0}, _dropped{0};
  std::string _warning;     // guarded by _mutex
  bool _warned = false;     // guarded by _mutex
  // Writer thread only.
  int _fd = -1;
  int64_t _size = 0;
  std::thread _thread;
};

}  // namespace game
