#pragma once

#include <filesystem>

#include "engine/scene/component.hpp"

namespace zv {

/// Where captured logs come from and go to. The application provides it.
class LogCapturePlaces {
 public:
  virtual ~LogCapturePlaces() = default;
  /// The log server's base address; empty while there is none.
  virtual std::string LogServer() const = 0;
  /// The game's own log, which stands in for the device's where that has no "logcat" tool.
  virtual std::filesystem::path GameLog() const = 0;
};

/// Writes the device's log to a file and has it uploaded, while "logging_LogcatFileCaptured" is on.
class LogcatCapture {
 public:
  static bool SwitchedOn();
  static bool LogWorking();
  static void LoggingState(bool state);
  static void StartLogging();
  static void StopLogging();
  static void Capture();
};

/// Sends files to the log server. What comes of it is only logged.
class Uploader : public Component {
 public:
  void Upload(const std::string& filePath);
};

}  // namespace zv
