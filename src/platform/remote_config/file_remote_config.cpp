/*
 * Serves settings from a JSON object in a file. Refresh reads and parses it on a background
 * thread, and Take then stores the result and emits the signals, while Find looks only at what was
 * stored last.
 */
#include "engine/core/app.hpp"
#include "engine/core/files.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace zv {
namespace {

constexpr int kFound = 200;
constexpr int kNotFound = 404;

/// Null when the file is missing or holds no object.
Value ReadValues(const std::filesystem::path& file) {
  const auto text = ReadTextFile(file);
  try {
    return text ? Value(ParseJson(*text).AsMap()) : Value();
  } catch (const DataError& error) {
    Log::Warning(file.string() + " is ignored: " + error.what());
    return {};
  }
}

/// The remote configuration of a desktop.
class FileRemoteConfig final : public RemoteConfig {
 public:
  void Refresh() override {
    const auto read = std::make_shared<Value>();
    app().RunInBackground(
        [read, file = app().Config().dataDir / "remote-config.json"] { *read = ReadValues(file); },
        [this, read] { Take(*read); });
  }

  const Value* Find(std::string_view key) const override { return values_.Find(key); }

 private:
  void Take(const Value& read) {
    // A failed read leaves the earlier values in place for Find.
    if (read.IsNull()) return completed.Emit(false, false, kNotFound);
    // The new values are in place before either signal goes out, so a listener that calls Find
    // already gets them.
    const bool changed = std::exchange(values_, read) != read;
    if (changed) updated.Emit();
    completed.Emit(true, changed, kFound);
  }

  Value values_;
};

}  // namespace

std::shared_ptr<RemoteConfig> MakeFileRemoteConfig() {
  return std::make_shared<FileRemoteConfig>();
}

}  // namespace zv
