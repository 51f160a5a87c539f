/*
 * Logs the exception in flight and makes readable names from stack addresses and type information.
 * Addresses are gathered first and named one by one afterwards, so a caller can store the cheap
 * part and pay for names later.
 */
#include "engine/core/log.hpp"

#include <fmt/format.h>

#include <boost/core/demangle.hpp>
#include <boost/stacktrace.hpp>

#include "engine/core/text.hpp"

namespace zv {
namespace {

// Callers further out than this are left out.
constexpr std::size_t kMaxFrames = 32;

/// "void zv::Door::Open<int>(bool)" gives "Door::Open".
std::string PlainName(std::string_view symbol) {
  std::string name;
  int depth = 0;
  for (const char c : symbol) {
    if (c == '(' && depth == 0) break;
    // The depth rises before the character is copied and falls after, so the brackets vanish with
    // their contents. The example leaves "void zv::Door::Open", of which the part after the last
    // space is kept.
    depth += c == '<' || c == '[';
    if (depth == 0) name += c;
    depth -= c == '>' || c == ']';
  }
  return ReplaceAll(name.substr(name.rfind(' ') + 1), "zv::", "");
}

}  // namespace

void Log::CurrentException(std::string_view where) {
  try {
    // Rethrows the exception being handled; with none, the program would terminate.
    throw;
  } catch (const std::exception& error) {
    Write(LogLevel::exception, fmt::format("{}: {}", where, error.what()));
  } catch (...) {
    Write(LogLevel::exception, fmt::format("{}: unknown exception", where));
  }
}

std::vector<StackFrame> StackFrames(int skip) {
  std::vector<StackFrame> frames;
  // The extra one leaves out StackFrames itself.
  for (const void* address : StackAddresses(skip + 1)) {
    if (auto frame = FrameAt(address)) frames.push_back(std::move(*frame));
  }
  return frames;
}

// Kept out of line, or it would skip one caller too many.
[[gnu::noinline]] std::vector<const void*> StackAddresses(int skip) {
  std::vector<const void*> addresses;
  for (const auto& frame : boost::stacktrace::stacktrace(skip + 1, kMaxFrames))
    addresses.push_back(frame.address());
  return addresses;
}

std::optional<StackFrame> FrameAt(const void* address) {
  const std::string name = PlainName(boost::stacktrace::frame(address).name());
  if (name.empty() || name.starts_with("std::")) return std::nullopt;
  // The last separator decides: "A::B::f" gives type "A::B" and function "f".
  const auto split = name.rfind("::");
  if (split == std::string::npos) return StackFrame{"", name};
  return StackFrame{name.substr(0, split), name.substr(split + 2)};
}

std::string ReadableName(const std::type_info& type) {
  return ReplaceAll(ReplaceAll(boost::core::demangle(type.name()), "zv::", ""),
                    "(anonymous namespace)::", "");
}

}  // namespace zv
