#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine Countdown() {
//     for (int i = 3; i > 0; --i) { Show(i); co_await WaitSeconds(1); }
//     co_await FadeOut();          // waits for another routine to finish
//   }
//   _countdown = StartRoutine(Countdown());
//
// A routine runs at once up to its first wait. Scaled waits (`WaitSeconds`) use game time
// and stand still at time scale 0; `WaitRealSeconds` uses real time. `NextFrame` resumes
// after the next frame's Update, `EndOfFrame` after rendering. Routines belong to the
// behaviour that started them and stop, without finishing, when its object is deactivated
// or destroyed, or on StopRoutine. A routine that stops itself runs on to its next wait.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    uint32_t slot = UINT32_MAX;             // scheduler slot of the outermost routine
    uint32_t generation = 0;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // co_await of another routine: runs it, and resumes the caller when it finishes.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}

  Handle Release() {
    Handle h = _h;
    _h = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : _h(h) {}
  Handle _h;
};

// Names one started routine; stays safe to use after the routine ends.
struct RoutineHandle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
};

struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checks the condition once per frame, with the seconds and next-frame waits.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
