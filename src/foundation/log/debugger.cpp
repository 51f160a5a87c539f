#include "foundation/log/debugger.hpp"

#include <fmt/core.h>

#include <mutex>
#include <unordered_map>

#include "engine/core/app.hpp"

namespace zv {
namespace {

constexpr std::string_view kStructuredSwitch = "logging_CustomDebugger";
constexpr std::string_view kPlainIndent = "\n    ";
constexpr std::string_view kMarkupIndent = "\n &nbsp; &nbsp; &nbsp;";

std::string Structured(std::string_view prefix, std::string_view text, std::string_view separator,
                       const std::vector<StackFrame>& frames) {
  std::string record = fmt::format("{}{}\n \nStackFrames:", prefix, text);
  for (const StackFrame& frame : frames)
    record += fmt::format("{}{}:{}()", separator, frame.type, frame.function);
  return record + '\n';
}

/// The names of the callers by return address. Finding a name costs far more than the rest of a record,
/// and a game logs from the same few places again and again.
struct FrameNames {
  std::mutex mutex;
  std::unordered_map<const void*, std::optional<StackFrame>> byAddress;
};

std::vector<StackFrame> Named(const std::vector<const void*>& addresses) {
  auto& names = state<FrameNames>();
  const std::lock_guard lock(names.mutex);
  std::vector<StackFrame> frames;
  for (const void* address : addresses) {
    const auto [name, isNew] = names.byAddress.try_emplace(address);
    if (isNew) name->second = FrameAt(address);
    if (name->second) frames.push_back(*name->second);
  }
  return frames;
}

}  // namespace

std::optional<bool> FindLogSwitch(std::string_view key) {
  const auto* switches = FindService<LogSwitches>();
  return switches ? switches->Find(key) : std::nullopt;
}

std::string StackTrace() {
  std::string trace;
  for (const StackFrame& frame : StackFrames(1))
    trace += fmt::format("{}:{}()\n", frame.type, frame.function);
  return trace;
}

void Debugger::Log(std::string_view text) {
  if (!FindLogSwitch(kStructuredSwitch).value_or(true)) return Log::Info(text);
  Sender(LogTypes::DEBUG, Structured("[DEBUG] ", text, kPlainIndent, Named(StackAddresses())));
}

void Debugger::Warning(std::string_view text) {
  if (!FindLogSwitch(kStructuredSwitch).value_or(true)) return Log::Warning(text);
  Sender(LogTypes::WARNING, Structured("[WARNING] ", text, kMarkupIndent, Named(StackAddresses())));
}

void Debugger::Error(std::string_view text) {
  if (!FindLogSwitch(kStructuredSwitch).value_or(false)) return Log::Error(text);
  Sender(LogTypes::ERROR, Structured("[ERROR] ", text, kMarkupIndent, Named(StackAddresses())));
}

void Debugger::Sender(LogTypes, std::string_view body) {
  Log::Info(body);
}

}  // namespace zv
