/*
 * Runs queued tasks on one thread, a whole batch at a time. NewTask fills the queue under the lock
 * and wakes the thread, which takes the entire queue and runs it unlocked, so tasks may queue more
 * work.
 */
#include "foundation/threads/worker.hpp"

#include <pthread.h>

#include "engine/core/app.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

/// The system keeps this many characters of a thread's name.
constexpr std::size_t kThreadNameLength = 15;

// A name of 20 characters gives a cut of 5, which leaves the last 15; the system call refuses
// longer names.
void NameThisThread(const std::string& name) {
  // The end of the name is what tells the workers apart.
  const std::size_t cut = name.size() - std::min(name.size(), kThreadNameLength);
  pthread_setname_np(pthread_self(), name.c_str() + cut);
}

void RunTask(const std::function<void()>& task) {
  try {
    if (task) task();
  } catch (const std::exception& error) {
    // Caught here so that the rest of the batch still runs.
    Log::Error(std::string(error.what()) + ":" + StackTrace());
  }
}

}  // namespace

ThreadClass::ThreadClass(App& app, std::string name)
    : name_(std::move(name)), thread_([this, &app] {
        const App::Scope scope(app);
        Run();
      }) {}

ThreadClass::~ThreadClass() {
  AbortThread();
  Join();
}

void ThreadClass::Join() {
  if (thread_.joinable()) thread_.join();
}

void ThreadClass::NewTask(std::function<void()> action) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(action));
  }
  wake_.notify_one();
}

void ThreadClass::AbortThread() {
  const std::lock_guard lock(mutex_);
  currentState_ = ThreadStates::Aborted;
  wake_.notify_one();
}

void ThreadClass::Run() {
  NameThisThread(name_);
  for (Tasks tasks = TakeTasks(); !tasks.empty(); tasks = TakeTasks()) {
    const auto start = std::chrono::steady_clock::now();
    // The batch moves into a temporary that dies with the loop, so finished tasks and what they
    // captured aren't held while the thread sleeps.
    for (const auto& task : std::exchange(tasks, {})) RunTask(task);
    // Tasks queued during this pass are left unrun after an abort.
    if (currentState_ == ThreadStates::Aborted) return;
    execution_ = (std::chrono::steady_clock::now() - start).count();
  }
}

ThreadClass::Tasks ThreadClass::TakeTasks() {
  std::unique_lock lock(mutex_);
  while (tasks_.empty() && currentState_ != ThreadStates::Aborted) {
    currentState_ = ThreadStates::Wait;
    wake_.wait(lock);
  }
  if (currentState_ != ThreadStates::Aborted) currentState_ = ThreadStates::Working;
  // A worker aborted in its sleep still gets the tasks already queued, and runs them as its last
  // pass.
  return std::exchange(tasks_, {});
}

}  // namespace zv
