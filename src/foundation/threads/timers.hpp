#pragma once

#include <cstdint>
#include <functional>

namespace zv {

/// Timers in milliseconds of the device's clock, which the time scale doesn't touch.
/// With `sync` the action goes through the main-thread queue; without, it runs on the timers' own thread.
/// Wrap the action in Bind when it uses a component.
class TimerBehavior {
 public:
  using Id = std::int16_t;

  /// The first use does the same, and must be on the main thread.
  static void Init();
  /// Any thread of the App may call this.
  static void After(double time, std::function<void()> action, bool sync = true);
  static Id Repeat(double time, std::function<void()> action, bool sync = true);
  /// False when no repeating timer has the id. A call that is already queued still runs.
  static bool Stop(Id timerId);

  /// Repeating timers rest without focus, and begin a whole interval when it returns.
  static void ApplicationFocus(bool focused);
  static void ApplicationQuit();
};

}  // namespace zv
