#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/ref.hpp"

// Work that resumes across frames:
//
//   Routine Door::CloseSoon(float seconds) {  // Take parameters by value; never write one as a capturing
//   lambda.
//     co_await Wait(seconds);
//     co_await Swing();                       // Another routine.
//   }
//   StartRoutine(CloseSoon(3));
namespace zv {

struct RoutineRun;

/// What a routine waits for; made by the functions below.
struct Pause {
  enum class Kind { nextFrame, gameTime, realTime, condition, endOfFrame, physicsStep };
  Kind kind = Kind::nextFrame;
  double seconds = 0;
  std::function<bool()> condition;
};

Pause NextFrame();
Pause EndOfFrame();
Pause NextPhysicsStep();
/// Game time, which stands still at time scale 0. At least until the next frame.
Pause Wait(double seconds);
Pause WaitUnscaled(double seconds);
/// Asked at once, then every frame.
template <class Condition>
Pause WaitUntil(const Condition& condition) {
  // GCC 12 destroys a lambda or aggregate that is written inside a co_await expression twice.
  static_assert(std::is_trivially_destructible_v<Condition>,
                "Capture by reference: the routine outlives the wait");
  return {.kind = Pause::Kind::condition, .condition = condition};
}

/// A coroutine that has not been started, or is awaited by another.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct PauseAwaiter {
    bool ready;
    bool await_ready() const { return ready; }
    void await_suspend(Handle) const {}
    void await_resume() const {}
  };
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const { return false; }
    Handle await_suspend(Handle parent) const;
    void await_resume() const;
  };
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
    void await_resume() const noexcept {}
  };
  struct promise_type {
    RoutineRun* run = nullptr;
    Handle parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    PauseAwaiter await_transform(const Pause& pause);
    ChildAwaiter await_transform(Routine&& child) { return {child.handle_}; }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend struct RoutineRun;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// A started routine. Dropping this does not stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : run_(std::move(run)) {}
  bool Running() const;
  void Stop();

 private:
  std::weak_ptr<RoutineRun> run_;
};

/// Runs the routine at once up to its first wait. It ends when its owner does.
RoutineHandle StartRoutine(const Tracked* owner, Routine routine);
void StopRoutines(const Tracked* owner);

}  // namespace zv
