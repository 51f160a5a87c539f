/*
 * Answers each call from a different system clock: system_clock for the UTC date in 100 ns ticks,
 * steady_clock for elapsed seconds, and CLOCK_BOOTTIME, which also counts time spent suspended.
 */
#include "engine/core/clock.hpp"

#include <time.h>

namespace zv {

DateTime SystemClock::UtcNow() const {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnix(std::chrono::duration_cast<Duration>(sinceEpoch));
}

double SystemClock::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double SystemClock::SecondsSinceBoot() const {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace zv
