#pragma once
// Writes the input of a played game as an input script (the format ScriptedInput reads),
// so that the run can be played again exactly with --input: every change of the input state
// on the frame it came, in the order it came — key edges (`down`, `up`), finger phases
// (`touch`), the frame's mouse motion summed (`mouse`), the pointer's place where it moved
// (`pointer`) and the controller's sticks (`leftstick`, `rightstick`) — against the frame
// number. Numbers are written with nine significant digits, which read back to the same
// float. The replay must step the same frame times (the recorder's header line says how).
//
// The file is opened once, created or truncated (never a folder, a shell or a temporary
// beside it), and each frame's lines are written at the end of that frame, so a killed game
// leaves a script of every frame it finished.
#include <memory>
#include <string>

#include "engine/input/Input.h"

namespace engine {

class InputRecorder : public InputListener {
 public:
  // Opens `path` for writing (created or truncated). nullptr with the reason in *error
  // when it cannot.
  static std::unique_ptr<InputRecorder> Open(const std::string& path, std::string* error);
  // Writes a comment line ("# text").
  void Comment(const std::string& text);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Starts hearing the input (Input::SetListener); Finish stops it.
  void Start();
  // After each frame: writes the lines of the frame just played.
  void EndFrame(long long frame);
  // Stops listening, writes `frame LAST quit` after the last frame played (so the replay
  // ends where the game did) and closes the file. False with the reason when any write or
  // the close failed.
  bool Finish(long long lastFrame, std::string* error);
  const std::string& path() const { return _path; }

  void OnKey(KeyCode key, bool down) override;
  void OnMouseMotion(float dx, float dy) override;
  void OnMousePosition(const Vector2& position) override;
  void OnTouch(int fingerId, TouchPhase phase, const Vector2& position) override;
  void OnStick(bool left, const Vector2& value) override;

 private:
  InputRecorder(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}
  void Write(const std::string& text);
  std::string Line(long long frame, const std::string& command) const;

  int _fd = -1;
  std::string _path;
  std::string _error;  // the first write failure
  std::string _frameLines;  // this frame's lines so far, without their "frame N" prefix
  Vector2 _motion{0.0f};
  bool _moved = false;
  Vector2 _pointer{0.0f};        // where the game's pointer is now
  Vector2 _replayPointer{0.0f};  // where a replay of the lines written so far leaves it
  bool _listening = false;
};

}  // namespace engine
