#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

/// A length of time in steps of 100 ns. Whole std::chrono durations convert to it.
using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

Duration FromSeconds(double seconds);
double ToSeconds(Duration duration);

/// A date taken apart. Months and days count from 1, weekdays from Sunday = 0.
struct CalendarFields {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, weekday = 0;
};

/// A reading of a clock, from year 1 to 9999, and the zone that it is known to be in.
/// Comparisons and differences look at the reading alone.
class DateTime {
 public:
  enum class Zone { unspecified, utc, local };

  DateTime() = default;  ///< The first moment of year 1.
  explicit DateTime(Duration sinceYearOne, Zone zone = Zone::unspecified);
  /// Null for a date that the calendar doesn't have.
  static std::optional<DateTime> From(const CalendarFields& fields, Zone zone = Zone::unspecified);
  static DateTime FromUnix(Duration sinceEpoch);  ///< In UTC.
  static DateTime Max();

  /// Reads ISO 8601, "12/26/2026 5:45:35 PM" (the time, seconds and AM/PM being optional) and
  /// "Sat, 26 Dec 2026 17:45:35 GMT". "Z" and "GMT" give UTC; an offset gives this device's local time.
  static std::optional<DateTime> Parse(std::string_view text);

  Duration SinceYearOne() const { return ticks_; }
  Duration SinceUnixEpoch() const;
  Zone GetZone() const { return zone_; }
  CalendarFields Fields() const;
  DateTime Date() const;  ///< Midnight of the same day.
  DateTime AddMonths(int months) const;
  DateTime ToUtc() const;    ///< An unspecified reading is taken as UTC already.
  DateTime ToLocal() const;  ///< An unspecified reading is taken as UTC.

  /// "12/26/2026 5:45:35 PM".
  std::string ToString() const;
  /// By a pattern of yyyy yy MMMM MMM MM M dd d HH H hh h mm m ss s fff tt and 'quoted' text.
  std::string ToString(std::string_view pattern) const;
  /// "2026-12-26T17:45:35.25Z": the fraction without trailing zeros, then "Z", an offset or nothing.
  std::string ToIso() const;

  /// Stops at the ends of the range.
  DateTime operator+(Duration duration) const;
  DateTime operator-(Duration duration) const { return *this + -duration; }
  Duration operator-(DateTime other) const { return ticks_ - other.ticks_; }
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const {
    return ticks_.count() <=> other.ticks_.count();
  }

 private:
  Duration ticks_{};
  Zone zone_ = Zone::unspecified;
};

}  // namespace zv
