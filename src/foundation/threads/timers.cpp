#include "foundation/threads/timers.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/describe.hpp"
#include "foundation/threads/worker_pool.hpp"

namespace zv {
namespace {

using Id = TimerBehavior::Id;

constexpr int kIdLimit = 0x7FFF;
constexpr double kMillisecond = 0.001;
constexpr double kNever = std::numeric_limits<double>::infinity();
/// Sums of frame times fall a hair short of the round number that they are meant to be.
constexpr double kTolerance = 1e-5;

/// A running timer. Times are seconds of the device's clock.
struct TimerData {
  double due = 0;
  double interval = 0;
  std::optional<Id> id;  ///< Only repeating timers have one.
  std::function<void()> action;
  bool syncCall = true;
};

/// Passes the focus notice on to the timers.
class TimerFocusWatch : public Component {
  void OnFocus(bool focused) override { TimerBehavior::ApplicationFocus(focused); }
};

/// Every timer. A thread fires them; when time is stepped, the frame does.
class Timers {
 public:
  Timers() {
    ThreadsBehavior::Init();
    Object* holder = Object::Create("[Universal Module Timers]");
    holder->KeepOnSceneLoad();
    holder->Add<TimerFocusWatch>();
    app().OnShutdown(0, [this] { Close(); });
    if (clock_.IsRealTime()) {
      thread_ = std::thread(&Timers::Run, this, std::ref(app()));
    } else {
      app().On(Phase::replies, [this] { FireDue(); });
    }
  }
  ~Timers() { Close(); }

  std::optional<Id> Start(double milliseconds, bool repeat, std::function<void()> action, bool sync) {
    const double interval = std::max(milliseconds, 1.0) * kMillisecond;
    const std::lock_guard lock(mutex_);
    const std::optional<Id> id = repeat ? std::optional(FreeId()) : std::nullopt;
    running_.push_back({clock_.Seconds() + interval, interval, id, std::move(action), sync});
    changed_.notify_one();
    return id;
  }

  bool Stop(Id id) {
    const std::lock_guard lock(mutex_);
    return std::erase_if(running_, [&](const TimerData& timer) { return timer.id == id; }) > 0;
  }

  void SetFocus(bool focused) {
    const std::lock_guard lock(mutex_);
    for (TimerData& timer : running_) {
      if (timer.id) timer.due = focused ? clock_.Seconds() + timer.interval : kNever;
    }
    changed_.notify_one();
  }

  void Close() {
    {
      const std::lock_guard lock(mutex_);
      closed_ = true;
      running_.clear();
    }
    changed_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  Id FreeId() {
    while (true) {
      const auto id = static_cast<Id>(ids_.Range(0, kIdLimit));
      if (std::ranges::find(running_, std::optional(id), &TimerData::id) == running_.end()) return id;
    }
  }

  void Run(App& owner) {
    const App::Scope scope(owner);
    while (SleepUntilDue()) FireDue();
  }

  /// May wake early. False once the timers are closed.
  bool SleepUntilDue() {
    std::unique_lock lock(mutex_);
    if (closed_) return false;
    double next = kNever;
    for (const TimerData& timer : running_) next = std::min(next, timer.due);
    if (next == kNever) {
      changed_.wait(lock);
    } else {
      changed_.wait_for(lock, FromSeconds(next - clock_.Seconds()));
    }
    return true;
  }

  void FireDue() {
    for (TimerData& timer : TakeDue()) {
      if (!timer.action) continue;
      if (timer.syncCall) {
        ThreadsBehavior::SyncTask(std::move(timer.action));
      } else {
        Guarded("TimerBehavior", timer.action);
      }
    }
  }

  /// The timers whose time has come, earliest first. Beats that a repeating timer missed are skipped.
  std::vector<TimerData> TakeDue() {
    const std::lock_guard lock(mutex_);
    const double now = clock_.Seconds() + kTolerance;
    std::vector<TimerData> due;
    for (TimerData& timer : running_) {
      if (timer.due > now) continue;
      due.push_back(timer);
      if (timer.id) timer.due += timer.interval * (std::floor((now - timer.due) / timer.interval) + 1);
    }
    std::erase_if(running_, [&](const TimerData& timer) { return !timer.id && timer.due <= now; });
    std::ranges::stable_sort(due, {}, &TimerData::due);
    return due;
  }

  const Clock& clock_ = app().DeviceClock();
  Random ids_{app().Config().seed};  ///< Its own, so that timers don't shift the game's draws.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<TimerData> running_;
  bool closed_ = false;
  std::thread thread_;
};

}  // namespace

void TimerBehavior::Init() {
  state<Timers>();
}

void TimerBehavior::After(double time, std::function<void()> action, bool sync) {
  state<Timers>().Start(time, false, std::move(action), sync);
}

Id TimerBehavior::Repeat(double time, std::function<void()> action, bool sync) {
  return *state<Timers>().Start(time, true, std::move(action), sync);
}

bool TimerBehavior::Stop(Id timerId) {
  return state<Timers>().Stop(timerId);
}

void TimerBehavior::ApplicationFocus(bool focused) {
  state<Timers>().SetFocus(focused);
}

void TimerBehavior::ApplicationQuit() {
  state<Timers>().Close();
}

ZV_DESCRIBE(TimerFocusWatch, Component) {}

}  // namespace zv
