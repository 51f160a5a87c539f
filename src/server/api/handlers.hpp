#pragma once

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>

#include "engine/core/value.hpp"
#include "server/server.hpp"

// The request types. Each returns its reply without the leading mark, or throws DataError to refuse.
namespace zv::api {

using UserId = std::int64_t;

/// One request, inside its transaction.
struct Request {
  const ServerConfig& config;
  SQLite::Database& database;
  Value body;
  DateTime now;

  /// The record that the field "data" holds as text.
  Value Data() const { return ParseJson(body.At("data").AsString()); }
  /// Whole days since 1970.
  std::int64_t Today() const;

  template <class... A>
  SQLite::Statement Query(const char* sql, const A&... arguments) const {
    SQLite::Statement statement(database, sql);
    SQLite::bind(statement, arguments...);
    return statement;
  }
  template <class... A>
  void Execute(const char* sql, const A&... arguments) const {
    Query(sql, arguments...).exec();
  }
};

/// A text member of at most `maxBytes`.
const std::string& TextIn(const Value& record, std::string_view key, std::size_t maxBytes);
/// A whole-number member from `min` to `max`.
std::int64_t NumberIn(const Value& record, std::string_view key, std::int64_t min, std::int64_t max);

// users.cpp
/// The sender, who is added when new.
UserId Sender(const Request& request);
std::string GetUserInfo(const Request& request);
std::string SendUserInfo(const Request& request);
std::string Session(const Request& request);
std::string SendPushToken(const Request& request);

// leaderboards.cpp
std::string GetLeaderboard(const Request& request);
std::string GetLeaderboardDay(const Request& request);
std::string GetLeaderboardWeek(const Request& request);
std::string GetLeaderboardMonth(const Request& request);
std::string GetLeaderboardUser(const Request& request);
std::string GetAllLeaderboardsUser(const Request& request);
std::string SetLeaderboardValue(const Request& request);

// configuration.cpp
/// A packaged data asset; null when there is none.
Value PackagedAsset(const ServerConfig& config, std::string_view path);
/// The data folder's override of a data asset; null when there is none or it can't be read.
Value AssetOverride(const ServerConfig& config, const std::string& storageId);
std::string GetSettings(const Request& request);
std::string GetScriptables(const Request& request);

// seasons.cpp
inline constexpr const char* kSeasonAsset = "SPM_Storage";
/// The override of the season's definition, with the running season's dates unless it names its own.
Value SeasonOverride(const Request& request);
std::string SeasonsGet(const Request& request);
std::string SeasonsSet(const Request& request);
std::string ReplaceChallenge(const Request& request);

}  // namespace zv::api
