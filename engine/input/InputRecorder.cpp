/*
 * Turns the listener callbacks of one frame into script lines and writes them to a file
 * descriptor. Key, touch and stick changes are buffered in arrival order, while mouse motion and
 * pointer position are folded into at most one line each, added by EndFrame after the others. The
 * calls go Open, Start, EndFrame for each frame, then Finish. The first write failure silences all
 * later output and is reported by Finish.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {
// Nine significant digits read back to the same float.
std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}
std::string Pair(const Vector2& v) { return Num(v.x) + " " + Num(v.y); }
}  // namespace

// The caller owns the result. Non-blocking mode matters only for the open itself; it is switched
// off afterwards so that writes to a slow pipe wait instead of failing with EAGAIN.
std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    if (error) *error = "it is a folder";
    return nullptr;
  }
  // Only this file: created or truncated, never run through a shell.
  // Opened without waiting, so a pipe with no reader is refused instead of hanging the game.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    if (error) *error = errno == ENXIO ? "it is a pipe with no reader" : std::strerror(errno);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::unique_ptr<InputRecorder>(new InputRecorder(fd, path));
}

// Line breaks become spaces, otherwise the rest of the text would be read as script commands. The
// line goes straight to the file, ahead of any lines still buffered for the frame.
void InputRecorder::Comment(const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  Write("# " + line + "\n");
}

// Detaches first so that Input keeps no pointer to a dead object. Without Finish, the buffered
// lines are dropped and no quit line is written.
InputRecorder::~InputRecorder() {
  if (_listening) Input::SetListener(nullptr);
  if (_fd >= 0) ::close(_fd);
}

// Both positions start equal, so no pointer line appears until the pointer moves away from here.
void InputRecorder::Start() {
  _pointer = _replayPointer = Input::mousePosition();
  Input::SetListener(this);
  _listening = true;
}

void InputRecorder::Write(const std::string& text) {
  if (_fd < 0 || !_error.empty()) return;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(_fd, text.data() + done, text.size() - done);
    // A signal arrived before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, since retrying it could loop forever.
    if (n <= 0) {
      _error = n < 0 ? std::strerror(errno) : "nothing written";
      return;
    }
    done += static_cast<size_t>(n);
  }
}

std::string InputRecorder::Line(long long frame, const std::string& command) const {
  return "frame " + std::to_string(frame) + " " + command + "\n";
}

void InputRecorder::OnKey(KeyCode key, bool down) {
  const std::string_view name = KeyName(key);
  if (name == "None") return;
  _frameLines += std::string(down ? "down " : "up ") + std::string(name) + "\n";
}

void InputRecorder::OnMouseMotion(float dx, float dy) {
  // Summed in the order they came, as Input sums them: the replay's one line adds the same.
  _motion += Vector2(dx, dy);
  _moved = true;
}

void InputRecorder::OnMousePosition(const Vector2& position) { _pointer = position; }

void InputRecorder::OnTouch(int fingerId, TouchPhase phase, const Vector2& position) {
  const char* verb = phase == TouchPhase::Began   ? "down"
                     : phase == TouchPhase::Moved ? "move"
                     : phase == TouchPhase::Ended || phase == TouchPhase::Canceled ? "up" : nullptr;
  // The script's touch verb takes ids from 0 and has no word for a stationary finger, so such
  // events leave no line and do not move the replay pointer.
  if (!verb || fingerId < 0) return;
  _frameLines += std::string("touch ") + verb + " " + std::to_string(fingerId) + " " + Pair(position) + "\n";
  // A scripted touch also puts the pointer there.
  _replayPointer = position;
}

void InputRecorder::OnStick(bool left, const Vector2& value) {
  _frameLines += std::string(left ? "leftstick " : "rightstick ") + Pair(value) + "\n";
}

void InputRecorder::EndFrame(long long frame) {
  std::string out;
  size_t start = 0;
  while (start < _frameLines.size()) {
    // Always finds a newline, because every callback ends its line with one.
    const size_t end = _frameLines.find('\n', start);
    out += Line(frame, _frameLines.substr(start, end - start));
    start = end + 1;
  }
  _frameLines.clear();
  // Motion that cancels out, such as 5 then -5, needs no line.
  if (_moved && (_motion.x != 0.0f || _motion.y != 0.0f)) out += Line(frame, "mouse " + Pair(_motion));
  _motion = Vector2(0.0f);
  _moved = false;
  // Comes after the touch lines, which move the replay's pointer: if a touch at 5 5 left the
  // game's own pointer at 1 1, "pointer 1 1" puts it back.
  if (_pointer != _replayPointer) {
    out += Line(frame, "pointer " + Pair(_pointer));
    _replayPointer = _pointer;
  }
  if (!out.empty()) Write(out);
}

bool InputRecorder::Finish(long long lastFrame, std::string* error) {
  if (_listening) Input::SetListener(nullptr);
  _listening = false;
  if (_fd < 0) {
    if (error) *error = "already closed";
    return false;
  }
  if (lastFrame > 0) Write(Line(lastFrame, "quit"));
  // EINVAL and EROFS are what fsync gives for targets that cannot be synced, such as a pipe, so
  // they do not count as a failed recording.
  if (_error.empty() && ::fsync(_fd) != 0 && errno != EINVAL && errno != EROFS) _error = std::strerror(errno);
  if (::close(_fd) != 0 && _error.empty()) _error = std::strerror(errno);
  _fd = -1;
  if (!_error.empty() && error) *error = _error;
  return _error.empty();
}

}  // namespace engine
