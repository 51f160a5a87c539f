#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace zv {

enum class LogLevel { info, warning, error, exception };

using LogSink = std::function<void(LogLevel, std::string_view message)>;

/// The current App's log; standard error on a thread that has no App. Any thread may write.
class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::error, message); }
  /// Call inside a catch block.
  static void CurrentException(std::string_view where);
  static void Write(LogLevel level, std::string_view message);

  /// The one handler that also hears every message, on the thread that wrote it. Empty removes it.
  static void SetHook(LogSink hook);
};

/// Runs `action`; an exception is logged and the caller goes on.
template <class F>
void Guarded(std::string_view where, F&& action) {
  try {
    action();
  } catch (...) {
    Log::CurrentException(where);
  }
}

/// One caller: `type` is empty for a free function.
struct StackFrame {
  std::string type;
  std::string function;
};

/// The callers of this function that have a name, innermost first.
std::vector<StackFrame> StackFrames(int skip = 0);
/// The return addresses of this function's callers, innermost first. Cheap, unlike their names.
std::vector<const void*> StackAddresses(int skip = 0);
/// The caller at a return address; null when it has no name or lies in the standard library.
std::optional<StackFrame> FrameAt(const void* address);

/// A type's name as it is written inside the namespace.
std::string ReadableName(const std::type_info& type);

}  // namespace zv
