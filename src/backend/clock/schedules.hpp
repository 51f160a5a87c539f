#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"

// Schedules run on server time, and keep their state in the save record under the id that they are checked
// with.
namespace zv {

enum class Month {
  All,
  January,
  February,
  March,
  April,
  May,
  June,
  July,
  August,
  September,
  October,
  November,
  December
};
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date that is kept as text.
struct SerializedDateTime {
  std::string data;

  /// The minimum date when the text is none.
  DateTime ToDateTime() const { return DateTime::Parse(data).value_or(DateTime()); }
};

/// Fires at most once every `Value` seconds, and at its first check. A refresh stored later than server time
/// counts as none.
struct RefreshTimer {
  bool Check(const std::string& id);

  int Value = 0;
  std::optional<DateTime> lastRefresh{};
};

/// Fires at a time of day on some weekdays of some months. Without a month or a weekday it never does.
struct RefreshDateTime {
  bool Check(const std::string& id);
  /// The firing that follows a check at `now`: tomorrow at the earliest.
  std::optional<DateTime> NextAfter(DateTime now) const;
  /// Whether a check at `now` or before it can have set `next`. One that none can have set on server time
  /// came from a device date set ahead, and counts as none. A check earlier than now may set a later firing
  /// than a check now, as the month step carries the day of the month along.
  bool SetBy(DateTime next, DateTime now) const;

  std::vector<Month> months{};
  std::vector<DayOfWeek> daysOfWeek{};
  int time = 0;  ///< Seconds after midnight.
  std::optional<DateTime> nextCheck{};
};

}  // namespace zv
