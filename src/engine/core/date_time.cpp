/*
 * Keeps a date as a count of 100 ns ticks since year 1 plus a zone label, and converts between
 * that count, calendar fields and text. Parsing runs through DateScanner, which fills
 * CalendarFields and lets DateTime::From check them and make the ticks. Formatting goes the other
 * way, from Fields through FormatRun, one pattern run at a time. Sums pass through the
 * constructor, which clamps them into range. They carry the label along unchanged; only ToUtc and
 * ToLocal shift the ticks by the device's offset.
 */
#include "engine/core/date_time.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "engine/core/text.hpp"

namespace zv {
namespace {

namespace chrono = std::chrono;

// Days from the first day of year 1 to 1 January 1970; it links ticks_ with the chrono calendar,
// which counts from 1970.
constexpr chrono::days kUnixEpoch{719162};
constexpr Duration kLastMoment = chrono::days(3652059) - Duration(1);
constexpr std::int64_t kTicksPerSecond = Duration::period::den;
constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

chrono::seconds LocalOffsetAt(DateTime utc) {
  // Rounds down, not towards zero, so that moments before 1970 also fall in the second that
  // contains them. If the system can't convert the moment, the offset is 0.
  const std::time_t moment = chrono::floor<chrono::seconds>(utc.SinceUnixEpoch()).count();
  std::tm local{};
  return chrono::seconds(localtime_r(&moment, &local) ? local.tm_gmtoff : 0);
}

/// Takes a date text apart from left to right. After a mismatch `ok` stays false.
class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : rest_(Trim(text)) {}

  std::optional<DateTime> Read() {
    ReadDate();
    if ((Skip("T") || Skip(" ")) && AtDigit()) ReadTime();
    Skip(" ");
    const auto offset = ReadZone();
    // Mismatches don't stop the scan, so this is where they count. Text left over also rejects the
    // date.
    if (!ok_ || !rest_.empty()) return std::nullopt;
    const auto reading = DateTime::From(fields_, offset ? DateTime::Zone::utc : DateTime::Zone::unspecified);
    if (!reading) return std::nullopt;
    // An offset says how far the reading is ahead of UTC, so it is taken away: 17:45+02:00 is
    // 15:45 UTC. "Z" yields a zero offset without setting hasOffset_, which keeps the result in
    // UTC.
    const DateTime moment = *reading + fraction_ - offset.value_or(Duration());
    return hasOffset_ ? moment.ToLocal() : moment;
  }

 private:
  void ReadDate() {
    if (rest_.size() > 5 && rest_[3] == ',') return ReadMailDate();
    // Exactly four leading digits mean year, month, day, as in "2026-12-26"; "12/26/2026" has two
    // and is read month first.
    const bool yearFirst = rest_.find_first_not_of("0123456789") == 4;
    const std::array order = yearFirst ? std::array{&fields_.year, &fields_.month, &fields_.day}
                                       : std::array{&fields_.month, &fields_.day, &fields_.year};
    for (int* field : order) {
      *field = Number(4);
      if (field != order.back()) ok_ &= Skip("-") || Skip("/") || Skip(".");
    }
  }

  void ReadMailDate() {
    rest_.remove_prefix(5);
    fields_.day = Number(2);
    ok_ &= Skip(" ");
    // Skip consumes the abbreviation when it matches, and the search stops there. With no match
    // the index is 12, so the month becomes 13 and From refuses it.
    const auto month = std::ranges::find_if(kMonths, [&](auto name) { return Skip(name.substr(0, 3)); });
    fields_.month = static_cast<int>(month - kMonths.begin()) + 1;
    ok_ &= Skip(" ");
    fields_.year = Number(4);
  }

  void ReadTime() {
    fields_.hour = Number(2);
    ok_ &= Skip(":");
    fields_.minute = Number(2);
    if (Skip(":")) fields_.second = Number(2);
    if (Skip(".")) {
      // The first digit weighs 1,000,000 ticks, so ".25" adds 2,000,000 + 500,000. After seven
      // digits the weight is 0, and further digits are consumed without effect.
      for (auto weight = kTicksPerSecond / 10; AtDigit(); weight /= 10)
        fraction_ += Duration(weight * Number(1));
    }
    const bool morning = Skip(" AM");
    if (morning || Skip(" PM")) {
      ok_ &= fields_.hour <= 12;
      // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 5 PM is 17.
      fields_.hour = fields_.hour % 12 + (morning ? 0 : 12);
    }
  }

  std::optional<Duration> ReadZone() {
    if (Skip("Z") || Skip("GMT")) return Duration();
    const bool west = Skip("-");
    if (!west && !Skip("+")) return std::nullopt;
    hasOffset_ = true;
    chrono::minutes offset = chrono::hours(Number(2));
    // The colon is optional and so are the minutes: "+02", "+0200" and "+02:00" give the same
    // offset. After a colon, Number insists on a digit.
    if (Skip(":") || AtDigit()) offset += chrono::minutes(Number(2));
    return west ? -offset : offset;
  }

  bool AtDigit() const { return !rest_.empty() && rest_[0] >= '0' && rest_[0] <= '9'; }

  int Number(int maxDigits) {
    ok_ &= AtDigit();
    int number = 0;
    for (; maxDigits > 0 && AtDigit(); --maxDigits, rest_.remove_prefix(1))
      number = number * 10 + (rest_[0] - '0');
    return number;
  }

  // Consumes the word only on a match, in any case, and otherwise leaves the text untouched.
  // Callers rely on this when they chain alternatives with ||.
  bool Skip(std::string_view word) {
    if (!EqualsIgnoringCase(rest_.substr(0, word.size()), word)) return false;
    rest_.remove_prefix(word.size());
    return true;
  }

  std::string_view rest_;
  CalendarFields fields_;
  Duration fraction_{};
  bool hasOffset_ = false;
  bool ok_ = true;
};

std::string FractionDigits(DateTime date) {
  // Padding to seven digits keeps leading zeros: 0.05 s is 500,000 ticks and gives "0500000".
  return fmt::format("{:07}", date.SinceYearOne().count() % kTicksPerSecond);
}

/// One run of equal pattern letters.
std::string FormatRun(DateTime date, const CalendarFields& fields, char letter, std::size_t length) {
  const auto padded = [&](int number) { return fmt::format("{:0{}}", number, length); };
  const std::string_view month = kMonths[fields.month - 1];
  switch (letter) {
    case 'y': return padded(length <= 2 ? fields.year % 100 : fields.year);
    case 'M':
      return length <= 2 ? padded(fields.month) : std::string(length == 3 ? month.substr(0, 3) : month);
    case 'd': return padded(fields.day);
    case 'H': return padded(fields.hour);
    // Maps 0 to 12, 12 to 12 and 13 to 1.
    case 'h': return padded((fields.hour + 11) % 12 + 1);
    case 'm': return padded(fields.minute);
    case 's': return padded(fields.second);
    case 'f': return FractionDigits(date).substr(0, length);
    case 't': return fields.hour < 12 ? "AM" : "PM";
    default: return std::string(length, letter);
  }
}

}  // namespace

Duration FromSeconds(double seconds) {
  // Clamping comes before the multiplication so that the tick count fits in 64 bits. NaN would
  // pass through clamp, so it is turned into 0 separately.
  const double limit = ToSeconds(kLastMoment);
  return Duration(std::isnan(seconds) ? 0
                                      : std::llround(std::clamp(seconds, -limit, limit) * kTicksPerSecond));
}

double ToSeconds(Duration duration) {
  return static_cast<double>(duration.count()) / kTicksPerSecond;
}

DateTime::DateTime(Duration sinceYearOne, Zone zone)
    : ticks_(std::clamp(sinceYearOne, Duration(), kLastMoment)), zone_(zone) {}

std::optional<DateTime> DateTime::From(const CalendarFields& f, Zone zone) {
  const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
  const auto date = chrono::year(f.year) / f.month / f.day;
  // The plain ints are range-checked because chrono's month and day store too few bits to hold any
  // int faithfully; date.ok() then catches days such as 30 February.
  if (!within(f.year, 1, 9999) || !within(f.month, 1, 12) || !within(f.day, 1, 31) || !date.ok() ||
      !within(f.hour, 0, 23) || !within(f.minute, 0, 59) || !within(f.second, 0, 59)) {
    return std::nullopt;
  }
  const auto time = chrono::hours(f.hour) + chrono::minutes(f.minute) + chrono::seconds(f.second);
  return DateTime(chrono::sys_days(date).time_since_epoch() + kUnixEpoch + time, zone);
}

DateTime DateTime::FromUnix(Duration sinceEpoch) {
  return DateTime(kUnixEpoch, Zone::utc) + sinceEpoch;
}

DateTime DateTime::Max() {
  return DateTime(kLastMoment);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  return DateScanner(text).Read();
}

Duration DateTime::SinceUnixEpoch() const {
  return ticks_ - kUnixEpoch;
}

CalendarFields DateTime::Fields() const {
  const auto days = chrono::floor<chrono::days>(ticks_);
  const chrono::sys_days day(days - kUnixEpoch);
  const chrono::year_month_day date(day);
  const auto seconds = static_cast<int>(chrono::floor<chrono::seconds>(ticks_ - days).count());
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          seconds / 3600,
          seconds / 60 % 60,
          seconds % 60,
          static_cast<int>(chrono::weekday(day).c_encoding())};
}

DateTime DateTime::Date() const {
  return DateTime(chrono::floor<chrono::days>(ticks_), zone_);
}

DateTime DateTime::AddMonths(int months) const {
  const CalendarFields fields = Fields();
  const auto month = chrono::year(fields.year) / fields.month + chrono::months(months);
  // Cuts the day to the length of the new month: 31 January plus one month is 28 or 29 February,
  // not a day in March.
  const auto day = std::min(chrono::day(fields.day), (month / chrono::last).day());
  return DateTime(chrono::sys_days(month / day).time_since_epoch() + kUnixEpoch + (*this - Date()), zone_);
}

DateTime DateTime::ToUtc() const {
  if (zone_ != Zone::local) return DateTime(ticks_, Zone::utc);
  // The offset belongs to the UTC moment, which a first guess finds.
  return DateTime(ticks_ - LocalOffsetAt(*this - LocalOffsetAt(*this)), Zone::utc);
}

DateTime DateTime::ToLocal() const {
  return zone_ == Zone::local ? *this : DateTime(ticks_ + LocalOffsetAt(*this), Zone::local);
}

std::string DateTime::ToString() const {
  return ToString("M/d/yyyy h:mm:ss tt");
}

std::string DateTime::ToString(std::string_view pattern) const {
  const CalendarFields fields = Fields();
  std::string text;
  while (!pattern.empty()) {
    const bool quoted = pattern[0] == '\'';
    // For quoted text this is the closing quote, or the end of the pattern if there is none;
    // otherwise it is the length of the run of equal characters.
    const auto end =
        std::min(quoted ? pattern.find('\'', 1) : pattern.find_first_not_of(pattern[0]), pattern.size());
    text += quoted ? std::string(pattern.substr(1, end - 1)) : FormatRun(*this, fields, pattern[0], end);
    pattern.remove_prefix(std::min(end + quoted, pattern.size()));
  }
  return text;
}

std::string DateTime::ToIso() const {
  // The capital T is no pattern letter, so FormatRun copies it; a small t would print AM or PM.
  std::string text = ToString("yyyy-MM-ddTHH:mm:ss");
  const std::string fraction = FractionDigits(*this);
  if (const auto last = fraction.find_last_not_of('0'); last != std::string::npos) {
    text += '.' + fraction.substr(0, last + 1);
  }
  if (zone_ != Zone::local) return zone_ == Zone::utc ? text + 'Z' : text;
  // Subtraction ignores zones, so local minus UTC reading is the offset. The sign is written apart
  // from the digits, which lets -30 minutes come out as "-00:30".
  const auto minutes = chrono::duration_cast<chrono::minutes>(*this - ToUtc()).count();
  return fmt::format("{}{}{:02}:{:02}", text, minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                     std::abs(minutes) % 60);
}

DateTime DateTime::operator+(Duration duration) const {
  // Limiting the duration first keeps the sum within 64 bits; the constructor then clamps the
  // result into the range.
  return DateTime(ticks_ + std::clamp(duration, -kLastMoment, kLastMoment), zone_);
}

}  // namespace zv
