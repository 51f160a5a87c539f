/*
 * Spreads background work over worker threads and carries results back to the main thread. One
 * Pool, built on first use, holds both the workers and the queue: AsyncTask hands an action to a
 * worker, SyncTask adds one to the queue, and ThreadsActivity empties the queue once a frame.
 * ApplicationQuit ends the workers, and from then on AsyncTask runs actions on the caller's
 * thread.
 */
#include "foundation/threads/worker_pool.hpp"

#include <fmt/core.h>

#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/threads/worker.hpp"

namespace zv {
namespace {

/// The actions that wait for the main thread.
class MainThreadQueue {
 public:
  using Actions = std::vector<std::function<void()>>;

  void Add(std::function<void()> action) {
    const std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
  }

  Actions Take() {
    const std::lock_guard lock(mutex_);
    // Leaves an empty list behind and lets go of the lock before an action runs, so an action may
    // itself call Add; what it adds waits for the next Take.
    return std::exchange(actions_, {});
  }

 private:
  std::mutex mutex_;
  Actions actions_;
};

/// The queue and the workers.
struct Pool {
  Pool() {
    Object* holder = Object::Create("[Universal Module Threads Activity]");
    holder->KeepOnSceneLoad();
    holder->Add<ThreadsActivity>();
    // Before the scene goes, so that no task outlives what it works on.
    app().OnShutdown(0, ThreadsBehavior::ApplicationQuit);

    const auto parameters = Resources::Load<UM_ThreadingClass>("UniversalModule/UM_Threading");
    StartWorkers(parameters ? *parameters : UM_ThreadingClass(), app().Config().processorCount);
  }

  void StartWorkers(const UM_ThreadingClass& parameters, int processors) {
    if (!parameters.useThreading) return;
    if (processors < parameters.minLPCount) {
      return Log::Warning(fmt::format("Not enough logical processors to support threads. [{}]", processors));
    }
    // With the default divisor of 2, 8 processors give 4 workers and 3 give 1. A divisor of 0 or
    // less gives none rather than dividing by zero.
    const int count = parameters.lPCountDiv > 0 ? processors / parameters.lPCountDiv : 0;
    for (int i = 0; i < count; ++i) {
      workers.push_back(
          std::make_unique<ThreadClass>(app(), fmt::format("Universal Module Sub Thread #{}", i)));
    }
    Log::Info(fmt::format("Threads supporting started. [{}]", count));
  }

  MainThreadQueue queue;
  std::vector<std::unique_ptr<ThreadClass>> workers;
  // Atomic, so that AsyncTask can read it on another thread than the one that sets it.
  std::atomic<bool> stopped = false;
};

}  // namespace

void ThreadsBehavior::Init() {
  state<Pool>();
}

void ThreadsBehavior::AsyncTask(std::function<void()> action, bool) {
  auto& pool = state<Pool>();
  if (pool.stopped || pool.workers.empty()) return action();
  const auto idlest = std::ranges::min_element(pool.workers, {}, &ThreadClass::execution);
  (*idlest)->NewTask(std::move(action));
}

void ThreadsBehavior::SyncTask(std::function<void()> action) {
  state<Pool>().queue.Add(std::move(action));
}

void ThreadsBehavior::ApplicationQuit() {
  auto& pool = state<Pool>();
  pool.stopped = true;
  // Every worker is told to stop before the first Join, so they wind down side by side and not one
  // after another.
  for (const auto& worker : pool.workers) worker->AbortThread();
  for (const auto& worker : pool.workers) worker->Join();
}

int ThreadsBehavior::threadsCount() {
  return static_cast<int>(state<Pool>().workers.size());
}

void ThreadsActivity::OnFrame() {
  for (const auto& action : state<Pool>().queue.Take()) {
    // Caught for each action, since the batch has already left the queue and one exception would
    // lose the rest.
    try {
      if (action) action();
    } catch (const std::exception& error) {
      Log::Error(std::string("<ThreadsActivity> [Update] Operation Exception: ") + error.what());
    }
  }
}

ZV_DESCRIBE(UM_ThreadingClass) {
  ZV_FIELDS(useThreading, minLPCount, lPCountDiv);
}

ZV_DESCRIBE(ThreadsActivity, Component) {}

}  // namespace zv
