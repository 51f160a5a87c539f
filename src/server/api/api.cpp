/*
 * Answers the game's HTTP requests from one SQLite database. Answer finds the handler by the
 * captured request type, parses the form field "s" as JSON, and runs the handler under a mutex and
 * inside a transaction. A handler that throws leaves nothing behind, since only a normal return
 * reaches the commit. TextIn and NumberIn check the members that handlers read from a body and
 * refuse bad ones with DataError.
 */
#include "server/api/api.hpp"

#include <fmt/format.h>

#include "engine/core/text.hpp"
#include "server/api/handlers.hpp"

namespace zv {
namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
// How long SQLite waits for a lock held by another connection before it fails.
constexpr int kBusyWaitMs = 2000;

// Runs at each start, and IF NOT EXISTS leaves present tables as they are. A column added here
// therefore doesn't reach a database that already has the table.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY, account TEXT UNIQUE, device TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT 'Guest', country INTEGER NOT NULL DEFAULT 0, vip INTEGER NOT NULL DEFAULT 0,
    record TEXT, push_token TEXT, sessions INTEGER NOT NULL DEFAULT 0, last_seen TEXT);
  CREATE INDEX IF NOT EXISTS users_by_device ON users (device);
  -- A player's best time of each day; a later arrival has a higher id.
  CREATE TABLE IF NOT EXISTS results (
    id INTEGER PRIMARY KEY AUTOINCREMENT, board TEXT NOT NULL, user INTEGER NOT NULL,
    day INTEGER NOT NULL, value INTEGER NOT NULL, UNIQUE (board, user, day));
  CREATE TABLE IF NOT EXISTS seasons (first_day INTEGER PRIMARY KEY);
  CREATE TABLE IF NOT EXISTS season_progress (
    user INTEGER NOT NULL, season TEXT NOT NULL, progress TEXT NOT NULL, PRIMARY KEY (user, season));
)";

using Handler = std::string (*)(const api::Request&);

// The names are part of the protocol and are compared exactly, including case.
constexpr std::pair<std::string_view, Handler> kHandlers[] = {
    {"GetSettings", api::GetSettings},
    {"GetUserInfo", api::GetUserInfo},
    {"SendUserInfo", api::SendUserInfo},
    {"Session", api::Session},
    {"GetLeaderboard", api::GetLeaderboard},
    {"GetLeaderboardUser", api::GetLeaderboardUser},
    {"SetLeaderboardValue", api::SetLeaderboardValue},
    {"GetAllLeaderboardsUser", api::GetAllLeaderboardsUser},
    {"GetScriptables", api::GetScriptables},
    {"SendPushToken", api::SendPushToken},
    {"GetLeaderboardDay", api::GetLeaderboardDay},
    {"GetLeaderboardWeek", api::GetLeaderboardWeek},
    {"GetLeaderboardMonth", api::GetLeaderboardMonth},
    {"SeasonsGet", api::SeasonsGet},
    {"SeasonsSet", api::SeasonsSet},
    {"ReplaceChallenge", api::ReplaceChallenge},
};

Handler HandlerOf(std::string_view type) {
  for (const auto& [name, handler] : kHandlers) {
    if (name == type) return handler;
  }
  throw DataError("no such request type");
}

std::unique_ptr<SQLite::Database> OpenDatabase(const std::filesystem::path& file) {
  try {
    std::filesystem::create_directories(file.parent_path());
    auto database = std::make_unique<SQLite::Database>(
        file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyWaitMs);
    // Empty tables are not worth waiting for the disk.
    database->exec("PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL");
    database->exec(fmt::format("BEGIN; {} COMMIT; PRAGMA synchronous = NORMAL", kSchema));
    return database;
  } catch (const std::exception& error) {
    // Wrapped to add the file's path, which SQLite's own message may lack.
    throw std::runtime_error(fmt::format("Can't open {}: {}", file.string(), error.what()));
  }
}

}  // namespace

// Only a reference to the configuration is kept, so it must outlive this object. A database that
// can't be opened makes the constructor throw.
Api::Api(const ServerConfig& config)
    : config_(config), database_(OpenDatabase(config.dataDir / "server.db")) {}

// Defined here because the header only declares SQLite::Database, and deleting it needs the full
// type.
Api::~Api() = default;

// Uses no database, so it takes no lock; its answer carries no byte order mark.
HttpAnswer Api::Time() const {
  return {config_.clock->UtcNow().ToIso()};
}

HttpAnswer Api::Answer(const HttpCall& call) {
  const Handler handler = HandlerOf(call.captured);
  const auto text = call.FormValue("s");
  if (!text) throw DataError("the form has no field s");
  Value body = ParseJson(*text);
  if (!body.At("Version").IsString()) throw DataError("Version is no text");

  // Parsing is done before the lock, so a malformed request holds up no other. The transaction is
  // declared after the lock and so is destroyed first: a rollback ends before the next request
  // enters.
  const std::scoped_lock lock(mutex_);
  SQLite::Transaction transaction(*database_);
  const std::string reply = handler({config_, *database_, std::move(body), config_.clock->UtcNow()});
  transaction.commit();
  // The words can only stand inside a JSON text, where this spelling reads the same but is no failure.
  return {kByteOrderMark + ReplaceAll(reply, "error code", "error\\u0020code")};
}

namespace api {

std::int64_t Request::Today() const {
  // Rounds down to the day in UTC: 1970-01-02 at 23:59 gives 1.
  return std::chrono::floor<std::chrono::days>(now.SinceUnixEpoch()).count();
}

// The limit counts bytes, not characters: "é" takes two in UTF-8. The result refers into the
// record, which must outlive it, so don't keep it from a temporary one.
const std::string& TextIn(const Value& record, std::string_view key, std::size_t maxBytes) {
  const std::string& text = record.At(key).AsString();
  if (text.size() > maxBytes || text.find('\0') != std::string::npos) {
    throw DataError(fmt::format("{} is too long or holds a null character", key));
  }
  return text;
}

// Both limits are allowed values.
std::int64_t NumberIn(const Value& record, std::string_view key, std::int64_t min, std::int64_t max) {
  const std::int64_t number = record.At(key).AsInteger();
  if (number < min || number > max) throw DataError(fmt::format("{} is out of range", key));
  return number;
}

}  // namespace api
}  // namespace zv
