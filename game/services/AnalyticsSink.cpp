/*
 * Moves lines from the calling threads to a size-limited file through a queue and one writer
 * thread. Append adds to the queue under the mutex; Run swaps the whole queue out and writes it
 * with the lock released. The file handle and its size belong to the writer until it is joined.
 * Lost lines are counted, and the first loss leaves a warning for the caller to fetch.
 */
#include "game/services/AnalyticsSink.h"

#include <cerrno>
#include <utility>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace game {

AnalyticsSink::AnalyticsSink(Options options) : _options(std::move(options)) {
  if (_options.maxFileBytes < 256) _options.maxFileBytes = 256;
  if (_options.queueLimit < 1) _options.queueLimit = 1;
  // Started last, once the limits are corrected, because the writer reads them without a lock.
  _thread = std::thread([this] { Run(); });
}

AnalyticsSink::~AnalyticsSink() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
  }
  // _stop is set under the mutex so the writer cannot miss it between its test and its wait.
  // Closing the file waits for the join, as the writer may still be using it.
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
  Close();
}

bool AnalyticsSink::Append(std::string line) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_queue.size() < _options.queueLimit) {
      _queue.push_back(std::move(line));
      // A moved-from string has no promised content; clearing it marks the line as accepted for
      // the test below.
      line.clear();
    }
  }
  if (!line.empty()) {
    // Called outside the locked block, because Drop takes the same mutex.
    Drop(1, "more than " + std::to_string(_options.queueLimit) + " lines wait for the disk");
    return false;
  }
  _wake.notify_one();
  return true;
}

void AnalyticsSink::Drain() {
  std::unique_lock<std::mutex> lock(_mutex);
  // An empty queue is not enough: the writer may still hold a batch it has swapped out.
  _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

std::string AnalyticsSink::TakeWarning() {
  std::lock_guard<std::mutex> lock(_mutex);
  return std::exchange(_warning, std::string());
}

void AnalyticsSink::Drop(uint64_t count, const std::string& why) {
  _dropped += count;
  std::lock_guard<std::mutex> lock(_mutex);
  if (_warned) return;
  _warned = true;
  _warning = "analytics: events are dropped, not written to " + _options.path + ": " + why;
}

void AnalyticsSink::Run() {
  std::vector<std::string> batch;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _busy = false;
      if (_queue.empty()) _idle.notify_all();
      _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
      // The wait ends on stop or on new lines, so lines queued before the stop are still handled
      // first.
      if (_queue.empty()) return;  // stopping, and nothing left
      // Swapping with the empty batch keeps the lock short, however many lines wait.
      batch.swap(_queue);
      _busy = true;
    }
    WriteBatch(batch);
    batch.clear();
  }
}

bool AnalyticsSink::Open(std::string& why) {
  if (_fd >= 0) return true;
  // O_NOFOLLOW refuses a path whose last part is a symbolic link.
  _fd = ::open(_options.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (_fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "it is not a regular file";
    Close();
    return false;
  }
  // Continues from the existing length, so the size limit also covers lines from earlier runs.
  _size = st.st_size;
  return true;
}

void AnalyticsSink::Close() {
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
}

void AnalyticsSink::WriteBatch(std::vector<std::string>& batch) {
  if (_options.reserveBytes > 0) {
    struct statvfs fs {};
    // "data/a.log" gives "data/"; a path without a slash gives "", checked as "." below.
    const std::string folder = _options.path.substr(0, _options.path.find_last_of('/') + 1);
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &fs) == 0 &&
        static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize) < _options.reserveBytes) {
      Drop(batch.size(), "the disk is nearly full (less than " + std::to_string(_options.reserveBytes) + " bytes free)");
      return;
    }
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    std::string& line = batch[i];
    line += '\n';
    std::string why;
    const auto len = static_cast<int64_t>(line.size());
    // With a limit of 1000 and 950 bytes in the file, a 60-byte line rotates first. The _size > 0
    // test lets a line longer than the limit go into an empty file instead of rotating endlessly.
    if (_fd >= 0 && _size > 0 && _size + len > _options.maxFileBytes) {
      // Rotate: the current file becomes `.1`, replacing the one before.
      Close();
      const std::string old = _options.path + ".1";
      if (std::rename(_options.path.c_str(), old.c_str()) != 0) {
        Drop(batch.size() - i, std::string("cannot rotate the file: ") + std::strerror(errno));
        return;
      }
    }
    if (!Open(why)) {
      Drop(batch.size() - i, why);
      return;
    }
    if (_size > 0 && _size + len > _options.maxFileBytes) {
      // Opened onto a full file left by an earlier run: rotate it first.
      Close();
      const std::string old = _options.path + ".1";
      if (std::rename(_options.path.c_str(), old.c_str()) != 0 || !Open(why)) {
        Drop(batch.size() - i, why.empty() ? std::string("cannot rotate the file: ") + std::strerror(errno) : why);
        return;
      }
    }
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
      const ssize_t n = ::write(_fd, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        why = n < 0 ? std::strerror(errno) : "nothing was written";
        break;
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
    if (left > 0) {
      // A full disk or a size cap: cut the half line back off and drop the rest of the
      // batch; the next batch tries again.
      if (::ftruncate(_fd, _size) != 0) Close();
      Drop(batch.size() - i, why);
      return;
    }
    _size += len;
    ++_written;
  }
}

}  // namespace game
