/*
 * Keeps settings as key and value rows in an SQLite file. Read opens the connection, which Write
 * reuses or opens itself if there was no file to read. A file that can't be read is moved aside,
 * and the game goes on with empty settings.
 */
#include "engine/storage/settings_file.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>

#include "engine/core/log.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps numbers and text as they were bound, and
// the stored type picks the entry's type.
SettingsFile::Entry ToEntry(const SQLite::Column& column) {
  if (column.isInteger()) return column.getInt();
  if (column.isFloat()) return static_cast<float>(column.getDouble());
  return column.getString();
}

}  // namespace

SettingsFile::SettingsFile(fs::path path) : path_(std::move(path)) {}
SettingsFile::~SettingsFile() = default;

SettingsFile::Entries SettingsFile::Read() {
  if (!fs::exists(path_)) return {};
  try {
    Connect();
    Entries entries;
    SQLite::Statement rows(*database_, "SELECT key, value FROM settings");
    while (rows.executeStep()) entries.emplace(rows.getColumn(0).getString(), ToEntry(rows.getColumn(1)));
    return entries;
  } catch (const SQLite::Exception& error) {
    Log::Error(fmt::format("Can't read the stored settings in {}: {}", path_.string(), error.what()));
  }
  // Closes the file before SetAside renames it.
  database_.reset();
  SetAside();
  return {};
}

void SettingsFile::Write(const Entries& entries, const Keys& changed) {
  if (!database_) Connect();
  // All changes are stored or none: if a statement throws, the destructor rolls back.
  SQLite::Transaction transaction(*database_);
  for (const std::string& key : changed) {
    const auto entry = entries.find(key);
    // A changed key that is missing from `entries` was removed, so its row goes.
    const bool deleted = entry == entries.end();
    SQLite::Statement statement(*database_, deleted ? "DELETE FROM settings WHERE key = ?"
                                                    : "REPLACE INTO settings(key, value) VALUES(?, ?)");
    statement.bind(1, key);
    if (!deleted) std::visit([&](const auto& value) { statement.bind(2, value); }, entry->second);
    statement.exec();
  }
  transaction.commit();
}

void SettingsFile::Connect() {
  auto database =
      std::make_unique<SQLite::Database>(path_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // With a write-ahead log, NORMAL keeps commits whole without waiting for the disk in each of them.
  database->exec(
      "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value)");
  database_ = std::move(database);
}

// Tries "x.unreadable", then "x.unreadable2" and so on. The log files keep their endings, so they
// still belong to the renamed database. The database moves last: if a rename throws, Read still
// finds a file at path_.
void SettingsFile::SetAside() const {
  std::string aside = path_.string() + ".unreadable";
  for (int number = 2; fs::exists(aside); ++number)
    aside = fmt::format("{}.unreadable{}", path_.string(), number);
  // When this throws the game doesn't start, which is better than writing over the player's file.
  for (const char* ending : {"-wal", "-shm", ""}) {
    if (fs::exists(path_.string() + ending)) fs::rename(path_.string() + ending, aside + ending);
  }
  Log::Warning("The unreadable stored settings are kept as " + aside);
}

}  // namespace zv
