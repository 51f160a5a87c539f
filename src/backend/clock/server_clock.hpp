#pragma once

#include "engine/scene/component.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

/// The server's clock: asked for once at launch, then counted on with the device's boot clock, so that
/// frames, the time scale, pauses of the window, sleep and the device's date neither add to it nor hold it
/// back.
class ServerTimePinger : public Component {
 public:
  /// The date of the last write of the save record.
  struct DateUpdate {
    DateTime dateTime;
  };

  static ServerTimePinger* Instance();
  /// Server time now; the device's UTC time while none is known.
  static DateTime GetDateTime();
  /// Whether the server's time has come, so that GetDateTime no longer follows the device's date.
  static bool TimeKnown();

  static std::optional<DateUpdate> LastUpdate();
  static void UpdateLastDate();

  /// "1 days 02:03:04", or "00:00:59".
  static std::string GenerateDisplayTime(Duration span);
  /// Seconds and hundredths: "05:07".
  static std::string GenerateDisplayTime(double totalSeconds);
  /// Minutes and seconds, and perhaps milliseconds: "01:15:500".
  static std::string FormatTime(float time, bool ms);

  /// The launch step. A failure is tried once more.
  void GetTime();
  void GetTimeResponse(const std::optional<std::string>& text);

  BoolEventGroup onTimeRequestFinish;

 protected:
  void OnCreate() override;
  void OnPause(bool paused) override;

 private:
  void Fail();
  Routine TrySyncAgain();
  /// Seconds since the server's time arrived.
  double LocalTimer() const;

  std::optional<DateTime> currentServerTime_;
  double syncedAt_ = 0;  ///< The device's boot clock when the server's time arrived.
  int syncAtempts_ = 0;
};

}  // namespace zv
