/*
 * Turns each report into a line of JSON, queues it in memory and leaves the writing to background
 * work. Reports and writers meet in the shared Journal, whose two locks keep a slow disk from
 * holding up a report.
 */
#include "platform/analytics/file_analytics.hpp"

#include <fstream>
#include <mutex>

#include "engine/core/app.hpp"

namespace zv {

/// The file, and the lines on their way to it. Background work shares it.
struct FileAnalytics::Journal {
  std::filesystem::path file;
  std::uintmax_t sizeCap = 0;
  std::mutex fileMutex;
  std::mutex pendingMutex;
  std::string pending;

  void Add(const std::string& line) {
    const std::lock_guard lock(pendingMutex);
    pending += line;
  }

  std::string TakePending() {
    const std::lock_guard lock(pendingMutex);
    return std::exchange(pending, {});
  }

  void WritePending() {
    const std::lock_guard lock(fileMutex);
    // Taken under the file lock: if it came earlier, a second writer could overtake this one and
    // put later lines first.
    const std::string lines = TakePending();
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(file, missing);
    // The size means nothing when it can't be read, so that is asked first. With a cap of 1000, a
    // file of 950 and 60 new bytes is moved aside, and the lines begin a new one.
    if (!missing && size + lines.size() > sizeCap)
      std::filesystem::rename(file, file.string() + ".old", missing);
    if (!(std::ofstream(file, std::ios::app) << lines << std::flush))
      Log::Warning("Can't write " + file.string());
  }
};

FileAnalytics::FileAnalytics(std::filesystem::path file, std::uintmax_t sizeCap)
    : journal_(std::make_shared<Journal>()) {
  journal_->file = std::move(file);
  journal_->sizeCap = sizeCap;
}

void FileAnalytics::ReportEvent(const std::string& label, const std::string& key, const std::string& value) {
  Append("event", label, {{key, value}});
}

void FileAnalytics::ReportError(const std::string& label, const std::string& text) {
  Append("error", label, {{"error", text}});
}

void FileAnalytics::Append(const char* type, const std::string& label, Value::Map data) {
  const Value::Map record{{"time", app().DeviceClock().UtcNow().ToIso()},
                          {"type", type},
                          {"label", label},
                          {"data", std::move(data)}};
  journal_->Add(WriteJson(record) + '\n');
  // The work holds its own share of the journal, so it can finish after this object is gone.
  app().RunInBackground([journal = journal_] { journal->WritePending(); }, [] {});
}

}  // namespace zv
