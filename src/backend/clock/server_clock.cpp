/*
 * Keeps server time by pairing one reply from the server with the boot clock's reading at that
 * moment, and adding the seconds since. GetTime sends the request and GetTimeResponse either sets
 * the pair or goes through Fail, which retries or gives up; onTimeRequestFinish reports the final
 * outcome. Until a reply has come, callers get the device's UTC time. The date of the last save is
 * held apart from the clock object, in memory and in the stored settings.
 */
#include "backend/clock/server_clock.hpp"

#include <fmt/format.h>

#include "backend/http/http_client.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {

ZV_DESCRIBE(ServerTimePinger::DateUpdate) {
  ZV_FIELDS(dateTime);
}

ZV_DESCRIBE(ServerTimePinger, Component) {
  ZV_FIELDS(onTimeRequestFinish);
  ZV_OPERATIONS(GetTime);
}

namespace {

constexpr const char* kLastUpdateKey = "DateLastUpdate";
constexpr double kRetrySeconds = 1;

/// Outlives the clock's object.
struct LastSave {
  // Empty until it is read from the settings or a save sets it.
  std::optional<ServerTimePinger::DateUpdate> lastUpdate;
};

std::string TwoDigits(std::int64_t number) {
  return fmt::format("{}{}", number < 10 ? "0" : "", number);
}

}  // namespace

ServerTimePinger* ServerTimePinger::Instance() {
  return FindInstance<ServerTimePinger>();
}

DateTime ServerTimePinger::GetDateTime() {
  if (!TimeKnown()) return app().DeviceClock().UtcNow();
  const ServerTimePinger* clock = Instance();
  // A reply of 12:00:00 taken at boot second 50 gives 12:00:15 at boot second 65. TimeKnown has
  // already ruled out a null clock and an empty time.
  return *clock->currentServerTime_ + FromSeconds(clock->LocalTimer());
}

bool ServerTimePinger::TimeKnown() {
  const ServerTimePinger* clock = Instance();
  return clock && clock->currentServerTime_;
}

double ServerTimePinger::LocalTimer() const {
  return app().DeviceClock().SecondsSinceBoot() - syncedAt_;
}

std::optional<ServerTimePinger::DateUpdate> ServerTimePinger::LastUpdate() {
  auto& lastUpdate = state<LastSave>().lastUpdate;
  // The settings are read only while memory holds no date; after that the copy in memory answers.
  if (!lastUpdate && StoredSettings::HasKey(kLastUpdateKey)) {
    lastUpdate = JsonManager::FromJson<DateUpdate>(StoredSettings::GetString(kLastUpdateKey));
  }
  return lastUpdate;
}

void ServerTimePinger::UpdateLastDate() {
  Log::Info("<ServerTimePinger> [UpdateLastDate]");
  const DateUpdate update{GetDateTime()};
  // Memory and settings change together, so LastUpdate gives the same date in this run and the
  // next.
  state<LastSave>().lastUpdate = update;
  StoredSettings::SetString(kLastUpdateKey, JsonManager::ToJson(update));
  StoredSettings::Flush();
}

std::string ServerTimePinger::GenerateDisplayTime(Duration span) {
  using namespace std::chrono;
  // Each unit is taken from what the larger one leaves, and fractions are cut: 93784 seconds are 1
  // day and 7384 seconds, which gives "1 days 02:03:04".
  const auto wholeDays = duration_cast<days>(span).count();
  return fmt::format("{}{}:{}:{}", wholeDays > 0 ? fmt::format("{} days ", wholeDays) : "",
                     TwoDigits(duration_cast<hours>(span % days(1)).count()),
                     TwoDigits(duration_cast<minutes>(span % hours(1)).count()),
                     TwoDigits(duration_cast<seconds>(span % minutes(1)).count()));
}

std::string ServerTimePinger::GenerateDisplayTime(double totalSeconds) {
  // Rounding comes before the split, so it carries into the seconds: 59.999 becomes 6000 and shows
  // "60:00", not "59:100". Seconds never turn into minutes.
  const int hundredths = RoundToInt(totalSeconds * 100);
  return TwoDigits(hundredths / 100) + ":" + TwoDigits(hundredths % 100);
}

std::string ServerTimePinger::FormatTime(float time, bool ms) {
  // Cut, not rounded, so 59.9 shows "00:59". With ms, 75.5 splits into 75 and 500 and shows
  // "01:15:500". Minutes run on past 59.
  const int whole = RoundToInt(std::trunc(time));
  if (!ms) return FormatComposite("{0:00}:{1:00}", {whole / 60, whole % 60});
  const int milliseconds = RoundToInt(std::trunc((time - static_cast<float>(whole)) * 1000));
  return FormatComposite("{0:00}:{1:00}:{2:000}", {whole / 60, whole % 60, milliseconds});
}

void ServerTimePinger::GetTime() {
  Debugger::Log("<ServerTimePinger> [GetTime]");
  hnet_Main::Send(RequestTypes::GetTime,
                  Bind(this, [this](const ReplyText& text) { GetTimeResponse(text); }));
}

void ServerTimePinger::GetTimeResponse(const ReplyText& text) {
  Debugger::Log("<ServerTimePinger> [GetTimeResponse] " + text.value_or(""));
  // Counted before the outcome is known, so Fail sees 1 after the first failure and 2 after the
  // second. Only a good reply sets it back to 0.
  ++syncAtempts_;
  if (!text || Contains(*text, "error")) {
    Fail();
    return Log::Error(text.value_or("<ServerTimePinger> [GetTimeResponse] No reply"));
  }
  const auto time = DateTime::Parse(Trim(*text));
  if (!time) {
    Log::Error("<ServerTimePinger> [GetTimeResponse] The reply is no date");
    return Fail();
  }
  // A local date is turned into UTC, to match the device's UTC time that GetDateTime gives
  // otherwise.
  currentServerTime_ = time->GetZone() == DateTime::Zone::local ? time->ToUtc() : *time;
  syncedAt_ = app().DeviceClock().SecondsSinceBoot();
  syncAtempts_ = 0;
  // Comes last, so that a listener asking for the time already gets the server's.
  onTimeRequestFinish.Invoke(true);
}

void ServerTimePinger::Fail() {
  // The first failure stays unreported, since the retry may still succeed; listeners hear false
  // only after the second.
  if (syncAtempts_ > 1) return onTimeRequestFinish.Invoke(false);
  StartRoutine(TrySyncAgain());
}

Routine ServerTimePinger::TrySyncAgain() {
  Debugger::Log("<ServerTimePinger> [TrySyncAgain]");
  co_await Wait(kRetrySeconds);
  GetTime();
}

void ServerTimePinger::OnCreate() {
  KeepAcrossScenes::Activate(object);
}

void ServerTimePinger::OnPause(bool paused) {
  // The device's boot clock goes on through the pause and through sleep, so nothing is added on resume;
  // the device's date, which the player may set, plays no part.
  if (paused) {
    Debugger::Log("<ServerTimePinger> [OnPause] Game is paused");
    // Moves only the copy in memory, and only if there is one; the settings keep the date that
    // UpdateLastDate wrote.
    if (auto& lastUpdate = state<LastSave>().lastUpdate) {
      lastUpdate->dateTime = GetDateTime();
      Log::Error("<App> LastUpdateTime = " + lastUpdate->dateTime.ToString());
    }
  } else {
    Debugger::Log("<ServerTimePinger> [OnPause] Game is resumed");
  }
  ges_Main::Call("AplicationPaused", {paused});
}

}  // namespace zv
