/*
 * Answers questions about the machine, and gives it a lasting random id. The id is settled when it
 * is first asked for, and then served from memory.
 */
#include "platform/device/device.hpp"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <random>

#include "engine/core/app.hpp"
#include "engine/core/files.hpp"
#include "engine/core/text.hpp"

namespace zv {
namespace {

constexpr std::size_t kMaxIdLength = 128;

bool IsUsableId(std::string_view id) {
  // Letters, digits and signs pass; a space, a line break or a byte beyond ASCII fails the whole
  // id.
  const auto isVisible = [](char c) { return c > ' ' && c <= '~'; };
  return !id.empty() && id.size() <= kMaxIdLength && std::ranges::all_of(id, isVisible);
}

/// The device id, read or made once in a run.
struct Identity {
  Identity() {
    const auto file = app().Config().dataDir / "device-id";
    id = Trim(ReadTextFile(file).value_or(""));
    if (IsUsableId(id)) return;
    std::error_code ignored;
    // An unusable file is moved aside rather than overwritten; with no file at all the rename
    // fails, which doesn't matter.
    std::filesystem::rename(file, file.string() + ".unreadable", ignored);
    id = RandomIdentifier();
    // Without a stored copy the id still holds for this run.
    if (!WriteFile(file, id + "\n")) Log::Error("Can't store the device id in " + file.string());
  }

  std::string id;
};

utsname SystemNames() {
  utsname names{};
  uname(&names);
  return names;
}

}  // namespace

const std::string& Device::UniqueId() {
  return state<Identity>().id;
}

std::string Device::OperatingSystem() {
  const utsname names = SystemNames();
  return fmt::format("{} {}", names.sysname, names.release);
}

std::string Device::Type() {
  return "Desktop";
}

std::string Device::Model() {
  return SystemNames().machine;
}

std::string RandomIdentifier() {
  std::random_device source;
  // Padding keeps the length at 32: a draw of 255 gives 000000ff.
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

}  // namespace zv
