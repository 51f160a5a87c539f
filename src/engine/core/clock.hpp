#pragma once

#include <atomic>

#include "engine/core/date_time.hpp"

namespace zv {

/// The device's clocks. Safe to read from any thread.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() const = 0;
  /// Seconds since some fixed moment; never goes back.
  virtual double Seconds() const = 0;
  /// Seconds since the device started: never goes back, counts on while the device sleeps, and is not moved
  /// when the device's date is set.
  virtual double SecondsSinceBoot() const = 0;
  /// False when time only moves as it is stepped, so that nothing should sleep on it.
  virtual bool IsRealTime() const = 0;

  DateTime LocalNow() const { return UtcNow().ToLocal(); }
};

/// The real clocks.
class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override;
  double Seconds() const override;
  double SecondsSinceBoot() const override;
  bool IsRealTime() const override { return true; }
};

/// A clock that stands still until it is advanced.
class SteppedClock final : public Clock {
 public:
  explicit SteppedClock(DateTime start = SystemClock().UtcNow()) : start_(start) {}

  void Advance(double seconds) { ticks_ += FromSeconds(seconds).count(); }
  /// Moves the date alone, as a player who sets the device's date does.
  void MoveDate(double seconds) { dateShift_ += FromSeconds(seconds).count(); }
  DateTime UtcNow() const override { return start_ + Duration(ticks_.load() + dateShift_.load()); }
  double Seconds() const override { return ToSeconds(Duration(ticks_.load())); }
  double SecondsSinceBoot() const override { return Seconds(); }
  bool IsRealTime() const override { return false; }

 private:
  DateTime start_;
  std::atomic<std::int64_t> ticks_ = 0;
  std::atomic<std::int64_t> dateShift_ = 0;
};

}  // namespace zv
