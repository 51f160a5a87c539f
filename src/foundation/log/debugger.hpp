#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zv {

/// The remote switches that steer logging. The application provides it; without it, every switch is missing.
class LogSwitches {
 public:
  virtual ~LogSwitches() = default;
  /// The remote setting as a flag; null when there is no such setting.
  virtual std::optional<bool> Find(std::string_view key) const = 0;
};

/// The provided switch, or null.
std::optional<bool> FindLogSwitch(std::string_view key);

/// The callers of this function, a line each.
std::string StackTrace();

/// The game's logging: plain messages, or records with the call stack, as "logging_CustomDebugger" says.
/// Main thread only; other threads write to zv::Log.
class Debugger {
 public:
  enum class LogTypes { DEBUG, WARNING, ERROR };

  static void Log(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  /// Writes a finished record, to the information log whatever its type.
  static void Sender(LogTypes type, std::string_view body);
};

}  // namespace zv
