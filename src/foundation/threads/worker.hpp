#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zv {

class App;

/// One worker of the pool: a thread of the App that sleeps until it is handed tasks.
class ThreadClass {
 public:
  enum class ThreadStates { Working, Aborted, Wait };

  ThreadClass(App& app, std::string name);

  ~ThreadClass();

  void NewTask(std::function<void()> action);
  /// The thread ends after its current pass.
  void AbortThread();
  /// Waits for the thread to end.
  void Join();
  /// How busy it is: the length of its last pass while it works, 0 while it waits.
  std::int64_t execution() const { return currentState_ == ThreadStates::Wait ? 0 : execution_.load(); }

 private:
  using Tasks = std::vector<std::function<void()>>;

  void Run();
  /// Sleeps until there are tasks; none when the worker is to end.
  Tasks TakeTasks();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Tasks tasks_;
  std::atomic<ThreadStates> currentState_ = ThreadStates::Wait;  ///< Written under the lock.
  std::atomic<std::int64_t> execution_ = 0;
  std::thread thread_;
};

}  // namespace zv
