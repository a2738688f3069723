#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

bool Files::WriteAtomically(const std::string& path, const std::string& contents, std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  std::error_code ec;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open " + tmp);
  size_t done = 0;
  // write may take fewer bytes than asked: with 10 to send and 6 accepted, done becomes 6 and the
  // next pass sends the last 4.
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("write " + tmp);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("fsync " + tmp);
  }
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail("close " + tmp);
  }
  if (beforeRenameHook) beforeRenameHook();
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return fail("rename " + tmp);
  }
  // Make the rename itself durable.
  const std::string dir = p.has_parent_path() ? p.parent_path().string() : std::string(".");
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Files::ReadAll(const std::string& path, std::string& out, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(text);
  return true;
}

bool Files::RenameNoReplace(const std::string& from, const std::string& to, std::string* error) {
  // A hard link fails when `to` exists, so nothing is ever overwritten; then the old name
  // goes. Where links are not supported, fall back to a rename after a check.
  int failure = failRenameWith;
  if (failure == 0) {
    if (::link(from.c_str(), to.c_str()) == 0) {
      if (::unlink(from.c_str()) == 0) return true;
      failure = errno;
      ::unlink(to.c_str());
    } else if (errno == EPERM || errno == ENOTSUP || errno == EXDEV) {
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) failure = EEXIST;
      else if (::rename(from.c_str(), to.c_str()) == 0) return true;
      else failure = errno;
    } else {
      failure = errno;
    }
  }
  if (error) *error = std::strerror(failure);
  return false;
}

}  // namespace engine

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

// The file a path finally names, symlinks followed (a dangling link names its target).
fs::path Resolve(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return path;
  // weakly_canonical follows every link that exists, including a chain of links.
  fs::path r = fs::weakly_canonical(p, ec);
  if (ec) return p;
  // A dangling final link is left as the link itself: point at its target instead.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(r, ec)); ++hops) {
    fs::path target = fs::read_symlink(r, ec);
    if (ec) break;
    r = target.is_absolute() ? target : r.parent_path() / target;
  }
  return r;
}

// Opens a pipe or a device node to write to; -1 with errno set when it cannot.
int OpenThrough(const fs::path& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  // Writes block normally once open: only the open must not wait for a reader.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool WriteAllTo(int fd, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// "" when the kind of file at `target` can take an output, else why not.
std::string KindProblem(const fs::file_status& st) {
  switch (st.type()) {
    case fs::file_type::directory: return "it is a folder";
    case fs::file_type::socket: return "it is a socket";
    default: return "";
  }
}
bool IsThrough(const fs::file_status& st) {
  return st.type() == fs::file_type::fifo || st.type() == fs::file_type::character ||
         st.type() == fs::file_type::block;
}
}  // namespace

bool Files::WriteOutput(const std::string& path, const std::string& contents, std::string* error) {
  const fs::path target = Resolve(path);
  std::error_code ec;
  const fs::file_status st = fs::status(target, ec);
  if (std::string why = KindProblem(st); !why.empty()) {
    if (error) *error = why;
    return false;
  }
  if (!IsThrough(st)) return WriteAtomically(target.string(), contents, error);
  const int fd = OpenThrough(target);
  if (fd < 0) {
    if (error) *error = errno == ENXIO ? "it is a pipe with no reader" : "open " + target.string() + ": " + Reason(errno);
    return false;
  }
  const bool ok = WriteAllTo(fd, contents);
  const int writeError = errno;
  ::close(fd);
  if (!ok && error) *error = "write " + target.string() + ": " + Reason(writeError);
  return ok;
}

std::string Files::CheckOutput(const std::string& path, int* heldFd) {
  if (heldFd) *heldFd = -1;
  if (path.empty()) return "no file named";
  const fs::path target = Resolve(path);
  std::error_code ec;
  const fs::file_status st = fs::status(target, ec);
  if (std::string why = KindProblem(st); !why.empty()) return why;
  if (IsThrough(st)) {
    const int fd = OpenThrough(target);
    if (fd < 0) return errno == ENXIO ? "it is a pipe with no reader" : "cannot open it: " + Reason(errno);
    if (heldFd && st.type() == fs::file_type::fifo) *heldFd = fd;
    else ::close(fd);
    return "";
  }
  // A regular file or a new one: it is replaced through a temporary file beside it.
  const fs::path dir = target.parent_path();
  if (std::string why = CheckWritableFolder(dir.string()); !why.empty()) return "its folder " + dir.string() + ": " + why;
  if (st.type() == fs::file_type::regular && ::access(target.c_str(), W_OK) != 0) return "cannot write it: " + Reason(errno);
  return "";
}

std::string Files::CheckWritableFolder(const std::string& dir) {
  std::error_code ec;
  const fs::file_status st = fs::status(dir, ec);
  if (fs::exists(st) && !fs::is_directory(st)) return "it is not a folder";
  if (!fs::exists(st)) {
    fs::create_directories(dir, ec);
    if (ec) return "cannot create it: " + ec.message();
  }
  const std::string probe = (fs::path(dir) / (".write-probe-" + std::to_string(::getpid()))).string();
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot write in it: " + Reason(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

}  // namespace engine
