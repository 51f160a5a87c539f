/*
 * Runs coroutines in slices across frames. StartRoutine wraps a Routine in a shared RoutineRun,
 * lists it with the Scheduler and resumes it to its first wait. Awaiting a Pause records in the
 * run what it waits for, and ResumeDue polls the runs in three phases of the frame. Awaiting
 * another Routine moves the run's innermost handle down to the child, and finishing moves it back
 * up.
 */
#include "engine/scene/routine.hpp"

#include <vector>

#include "engine/core/app.hpp"

namespace zv {

/// A started routine, with the innermost coroutine that it is suspended in.
struct RoutineRun {
  RoutineRun(const Tracked* startedBy, Routine started)
      : owner(startedBy->Life()), routine(std::move(started)), innermost(routine.handle_) {
    innermost.promise().run = this;
  }

  bool Running() const { return !stopped && owner.Alive(); }

  void Resume() {
    innermost.resume();
    // The innermost coroutine was resumed, but only the end of the outermost ends the run. Its
    // error is thrown on to whoever called Resume.
    if (!routine.handle_.done()) return;
    stopped = true;
    if (const auto error = routine.handle_.promise().error) std::rethrow_exception(error);
  }

  bool IsDue(Phase phase) const {
    const FrameTime& time = app().time;
    if (pause.kind == Pause::Kind::endOfFrame) return phase == Phase::endOfFrame;
    if (pause.kind == Pause::Kind::physicsStep) return phase == Phase::physicsSimulation;
    if (phase != Phase::routines) return false;
    if (pause.kind == Pause::Kind::condition) return pause.condition();
    const double now = pause.kind == Pause::Kind::realTime ? time.unscaledNow : time.now;
    // The frame test makes even Wait(0) last until a later frame. NextFrame has 0 seconds, so only
    // that test holds it back.
    return time.frame > pausedInFrame && now >= wakeAt;
  }

  Lifetime owner;
  Routine routine;
  // Must stay declared after routine, whose handle initialises it.
  Routine::Handle innermost;
  Pause pause;
  double wakeAt = 0;
  std::int64_t pausedInFrame = 0;
  bool stopped = false;
};

namespace {

constexpr int kAfterSceneEndStage = 2;

struct Scheduler {
  Scheduler() {
    for (const Phase phase : {Phase::physicsSimulation, Phase::routines, Phase::endOfFrame}) {
      app().On(phase, [this, phase] { ResumeDue(phase); });
    }
    // The list is already empty when the old runs are destroyed, so a local's destructor that
    // reaches the scheduler doesn't meet a half-destroyed list.
    app().OnShutdown(kAfterSceneEndStage, [this] { std::exchange(runs, {}); });
  }

  void ResumeDue(Phase phase) {
    // The snapshot also keeps finished routines alive until the list is whole again, since
    // destroying one runs the destructors of its locals.
    const auto snapshot = runs;
    for (const auto& run : snapshot) {
      try {
        // Running is asked again for each run, as one resumed earlier in this pass may have
        // stopped it or destroyed its owner.
        if (run->Running() && run->IsDue(phase)) run->Resume();
      } catch (...) {
        run->stopped = true;
        Log::CurrentException("Routine");
      }
    }
    std::erase_if(runs, [](const auto& run) { return !run->Running(); });
  }

  std::vector<std::shared_ptr<RoutineRun>> runs;
};

}  // namespace

Pause NextFrame() {
  return {};
}

Pause EndOfFrame() {
  return {.kind = Pause::Kind::endOfFrame};
}

Pause NextPhysicsStep() {
  return {.kind = Pause::Kind::physicsStep};
}

Pause Wait(double seconds) {
  return {.kind = Pause::Kind::gameTime, .seconds = seconds};
}

Pause WaitUnscaled(double seconds) {
  return {.kind = Pause::Kind::realTime, .seconds = seconds};
}

Routine::PauseAwaiter Routine::promise_type::await_transform(const Pause& pause) {
  // A condition that already holds doesn't suspend at all. A routine that was stopped while
  // running does suspend here, without its condition being asked.
  if (pause.kind == Pause::Kind::condition && run->Running() && pause.condition()) return {true};
  const FrameTime& time = app().time;
  run->pause = pause;
  run->pausedInFrame = time.frame;
  // Wait(3) at game time 10 gives 13.
  run->wakeAt = (pause.kind == Pause::Kind::realTime ? time.unscaledNow : time.now) + pause.seconds;
  return {false};
}

Routine::Handle Routine::ChildAwaiter::await_suspend(Handle parent) const {
  child.promise().parent = parent;
  child.promise().run = parent.promise().run;
  // Returning the child's handle starts it at once. It shares the parent's run, so its pauses are
  // recorded there too.
  return child.promise().run->innermost = child;
}

void Routine::ChildAwaiter::await_resume() const {
  if (child.promise().error) std::rethrow_exception(child.promise().error);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
  const promise_type& promise = finished.promise();
  // Without a parent this was the outermost coroutine, and control returns to Resume. If the run
  // was stopped meanwhile, the parent stays suspended until the run is destroyed.
  if (!promise.parent || !promise.run->Running()) return std::noop_coroutine();
  return promise.run->innermost = promise.parent;
}

bool RoutineHandle::Running() const {
  const auto run = run_.lock();
  return run && run->Running();
}

void RoutineHandle::Stop() {
  // Only sets a flag, so a routine may stop itself: it runs on to its next pause, and ResumeDue
  // drops it later.
  if (const auto run = run_.lock()) run->stopped = true;
}

RoutineHandle StartRoutine(const Tracked* owner, Routine routine) {
  const auto run = std::make_shared<RoutineRun>(owner, std::move(routine));
  // Listed before its first slice, so that StopRoutines finds it even when called from within that
  // slice.
  state<Scheduler>().runs.push_back(run);
  Guarded("Routine", [&] { run->Resume(); });
  return RoutineHandle(run);
}

void StopRoutines(const Tracked* owner) {
  for (const auto& run : state<Scheduler>().runs) run->stopped |= run->owner == owner->Life();
}

}  // namespace zv
