#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace SQLite {
class Database;
}

namespace zv {

/// The database behind the stored settings.
class SettingsFile {
 public:
  using Entry = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Entry, std::less<>>;
  using Keys = std::set<std::string, std::less<>>;

  explicit SettingsFile(std::filesystem::path path);
  ~SettingsFile();

  /// Everything stored. A file that can't be read is set aside under another name, and reads as empty.
  Entries Read();
  /// Stores the changed keys in one commit, deleting those that `entries` lacks. Throws when it can't.
  void Write(const Entries& entries, const Keys& changed);

 private:
  void Connect();
  void SetAside() const;

  std::filesystem::path path_;
  std::unique_ptr<SQLite::Database> database_;
};

}  // namespace zv
