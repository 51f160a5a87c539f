/*
 * Keeps the settings in memory and writes only the changed keys to the database. The static calls
 * share one Store, which loads the file when it is created; reads are then map lookups, and writes
 * note their key in a set. Flush only raises a flag that the frame's commit phase acts on, and the
 * Store's destructor writes what is left.
 */
#include "engine/storage/stored_settings.hpp"

#include "engine/core/app.hpp"
#include "engine/storage/folder_lock.hpp"
#include "engine/storage/settings_file.hpp"

namespace zv {
namespace {

constexpr double kRetrySeconds = 1;

/// The settings in memory, and which of them the file doesn't have yet.
class Store {
 public:
  Store() {
    app().On(Phase::commit, [this] { EndFrame(); });
  }
  ~Store() { Commit(); }

  bool Has(std::string_view key) const { return entries_.contains(key); }

  template <class T>
  const T* Find(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
  }

  template <class T>
  void Set(std::string_view key, T value) {
    // A key that holds another kind isn't found as T, so setting the float 1 over the integer 1
    // replaces it and counts as a change.
    if (const T* old = Find<T>(key); old && *old == value) return;
    entries_.insert_or_assign(std::string(key), std::move(value));
    changed_.emplace(key);
  }

  void Delete(std::string_view key) {
    if (entries_.erase(std::string(key)) > 0) changed_.emplace(key);
  }

  void RequestFlush() { flushRequested_ = true; }

 private:
  void EndFrame() {
    if (!flushRequested_) return;
    const double now = app().DeviceClock().Seconds();
    if (now < retryAt_) return;
    // A failed commit keeps the request: one that fails at second 10 is tried again from second
    // 11, not in every frame.
    flushRequested_ = !Commit();
    if (flushRequested_) retryAt_ = now + kRetrySeconds;
  }

  bool Commit() {
    try {
      if (!changed_.empty()) file_.Write(entries_, changed_);
      // Reached only when Write didn't throw; after a failure the keys stay marked and go with the
      // next attempt.
      changed_.clear();
      return true;
    } catch (const std::exception& error) {
      Log::Error(std::string("Can't write the stored settings: ") + error.what());
      return false;
    }
  }

  // Members are built in this order: the folder is locked before the file is opened and read. They
  // go in reverse, so the lock outlasts the last commit.
  FolderLock lock_{app().Config().dataDir};
  SettingsFile file_{app().Config().dataDir / "settings.db"};
  SettingsFile::Entries entries_ = file_.Read();
  SettingsFile::Keys changed_;
  bool flushRequested_ = false;
  double retryAt_ = 0;
};

}  // namespace

void StoredSettings::Open() {
  state<Store>();
}

bool StoredSettings::HasKey(std::string_view key) {
  return state<Store>().Has(key);
}

int StoredSettings::GetInt(std::string_view key, int fallback) {
  const int* value = state<Store>().Find<int>(key);
  return value ? *value : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) {
  const float* value = state<Store>().Find<float>(key);
  return value ? *value : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) {
  const auto* value = state<Store>().Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void StoredSettings::SetInt(std::string_view key, int value) {
  state<Store>().Set(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
  state<Store>().Set(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string value) {
  state<Store>().Set(key, std::move(value));
}

void StoredSettings::DeleteKey(std::string_view key) {
  state<Store>().Delete(key);
}

void StoredSettings::Flush() {
  state<Store>().RequestFlush();
}

}  // namespace zv
