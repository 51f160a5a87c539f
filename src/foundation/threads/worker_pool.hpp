#pragma once

#include <functional>

#include "engine/scene/component.hpp"

namespace zv {

/// The data asset "UniversalModule/UM_Threading": how many workers the pool gets.
struct UM_ThreadingClass {
  bool useThreading = true;
  int minLPCount = 2;  ///< The fewest logical processors for which workers start.
  int lPCountDiv = 2;  ///< One worker for this many processors.
};

/// A small pool of worker threads, and the queue by which any thread hands work to the main one.
class ThreadsBehavior {
 public:
  /// Builds the queue and the pool. The first use does the same, and must be on the main thread.
  static void Init();
  /// Runs `action` on the least busy worker, or at once when there are none. It must not touch the scene.
  static void AsyncTask(std::function<void()> action, bool repeat = false);
  /// Runs `action` on the main thread in a coming frame. Any thread of the App may call this.
  static void SyncTask(std::function<void()> action);
  /// Stops the workers, each after its current pass. Later tasks run at once.
  static void ApplicationQuit();
  static int threadsCount();
};

/// Runs the main-thread queue in each frame, on an object that not even a restart destroys.
class ThreadsActivity : public Component {
 public:
  static void AddAction(std::function<void()> action) { ThreadsBehavior::SyncTask(std::move(action)); }

 private:
  void OnFrame() override;
};

}  // namespace zv
