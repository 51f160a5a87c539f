#include "backend/clock/schedules.hpp"

#include "backend/clock/server_clock.hpp"
#include "engine/core/describe.hpp"
#include "foundation/save/saving_storage.hpp"

namespace zv {

ZV_ENUM(Month, All, January, February, March, April, May, June, July, August, September, October, November,
        December);
ZV_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

ZV_DESCRIBE(SerializedDateTime) {
  ZV_FIELDS(data);
}

ZV_DESCRIBE(RefreshTimer) {
  ZV_FIELDS(Value);
}

ZV_DESCRIBE(RefreshDateTime) {
  ZV_FIELDS(months, daysOfWeek, time);
}

namespace {

constexpr int kMonthsOfYear = 12;
constexpr int kDaysOfWeek = 7;
/// How far back a check can have set a firing that is still to come: the month step moves on at most eleven
/// months, and the weekday step a week.
constexpr int kDaysOfYear = 366;

std::optional<DateTime> Stored(const std::string& entryId) {
  const auto entry = SavingStorage::TryGetValue(entryId);
  return entry ? DateTime::Parse(entry->info) : std::nullopt;
}

std::optional<DateTime> Store(const std::string& entryId, std::optional<DateTime> date) {
  if (date) SavingStorage::Save(SaveContainer{entryId, date->ToString(), {}}, SavePriority::NotImportant);
  return date;
}

template <class E>
bool Holds(const std::vector<E>& list, int number) {
  return std::ranges::count(list, static_cast<E>(number)) > 0;
}

}  // namespace

bool RefreshTimer::Check(const std::string& id) {
  const std::string entryId = "RT_" + id;
  const DateTime now = ServerTimePinger::GetDateTime();
  // A refresh later than server time was taken on a device date set ahead: it counts as none, or the timer
  // would wait until the true date had caught up with it. The device's own date proves nothing: moved back
  // and forth, it would fire at every move.
  const bool onServerTime = ServerTimePinger::TimeKnown();
  const auto taken = [&](std::optional<DateTime> refresh) {
    return onServerTime && refresh && *refresh > now ? std::nullopt : refresh;
  };
  lastRefresh = taken(lastRefresh);
  if (!lastRefresh) lastRefresh = taken(Stored(entryId));
  if (!lastRefresh) lastRefresh = Store(entryId, DateTime());
  if (ToSeconds(now - *lastRefresh) < Value) return false;
  lastRefresh = Store(entryId, now);
  return true;
}

bool RefreshDateTime::Check(const std::string& id) {
  if (months.empty() || daysOfWeek.empty()) return false;
  const std::string entryId = "RDT_" + id;
  const DateTime now = ServerTimePinger::GetDateTime();
  const bool onServerTime = ServerTimePinger::TimeKnown();
  const auto taken = [&](std::optional<DateTime> next) {
    return onServerTime && next && !SetBy(*next, now) ? std::nullopt : next;
  };
  nextCheck = taken(nextCheck);
  if (!nextCheck) nextCheck = taken(Stored(entryId));
  if (!nextCheck) nextCheck = Store(entryId, NextAfter(now));
  if (!nextCheck || now < *nextCheck) return false;
  nextCheck = Store(entryId, NextAfter(now));
  return true;
}

bool RefreshDateTime::SetBy(DateTime next, DateTime now) const {
  for (int daysBack = 0; daysBack <= kDaysOfYear; ++daysBack) {
    const std::optional<DateTime> set = NextAfter(now - std::chrono::days(daysBack));
    if (set && next <= *set) return true;
  }
  return false;
}

std::optional<DateTime> RefreshDateTime::NextAfter(DateTime now) const {
  DateTime day = now.Date();
  for (int tried = 1; !Holds(months, 0) && !Holds(months, day.Fields().month); ++tried) {
    if (tried == kMonthsOfYear) return std::nullopt;
    day = day.AddMonths(1);
  }
  for (int tried = 0; tried < kDaysOfWeek; ++tried) {
    day = day + std::chrono::days(1);
    if (Holds(daysOfWeek, day.Fields().weekday)) return day + std::chrono::seconds(time);
  }
  return std::nullopt;
}

}  // namespace zv
