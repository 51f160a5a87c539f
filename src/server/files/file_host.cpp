/*
 * Serves bundle files from disk and stores uploaded logs under names made from the clock. The data
 * folder is searched before the packaged content, so a file there replaces the packaged one of the
 * same name. Uploads run one at a time under a mutex, while bundle reads take no lock.
 */
#include "server/files/file_host.hpp"

#include <fmt/format.h>

#include <set>

#include "engine/core/files.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKeptLogs = 50;

/// The names begin with the date, so their order is their age.
void DropOldestLogs(const fs::path& folder) {
  std::set<fs::path> logs;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".log") logs.insert(entry.path());
  }
  // With 52 logs, the two at the front of the sorted set go. The file is removed before its entry
  // is erased, while begin() still names it.
  for (; logs.size() > kKeptLogs; logs.erase(logs.begin())) fs::remove(*logs.begin());
}

// Two uploads in the same second get -001 and -002. The caller must hold the mutex until the file
// is written, or both could find the same name free.
fs::path FreeLogPath(const fs::path& folder, DateTime now) {
  for (int number = 1;; ++number) {
    const fs::path path = folder / fmt::format("{}-{:03}.log", now.ToString("yyyyMMdd-HHmmss"), number);
    if (!fs::exists(path)) return path;
  }
}

}  // namespace

HttpAnswer FileHost::Bundle(std::string_view path) const {
  for (const fs::path& root : {config_.dataDir, config_.contentDir}) {
    const fs::path file = root / "bundles" / path;
    // Taking the error here keeps a missing folder from throwing, so the search goes on to the
    // next root.
    std::error_code unreadable;
    if (!IsSafeRelativePath(path) || !fs::is_regular_file(file, unreadable)) continue;
    if (auto bytes = ReadTextFile(file))
      return {std::move(*bytes), HttpAnswer::kOk, "application/octet-stream"};
  }
  return HttpAnswer::Refusal("no such file", HttpAnswer::kNotFound);
}

HttpAnswer FileHost::TakeLog(const HttpCall& call) {
  const auto text = call.FormValue("file");
  if (!text) throw DataError("the form has no file");
  const std::scoped_lock lock(logsMutex_);
  const fs::path folder = config_.dataDir / "logs";
  const fs::path path = FreeLogPath(folder, config_.clock->UtcNow());
  if (!WriteFile(path, *text)) throw std::runtime_error("Can't write " + path.string());
  // Runs after the write, so the new log is among those counted.
  DropOldestLogs(folder);
  return {"Stored as " + path.filename().string()};
}

}  // namespace zv
