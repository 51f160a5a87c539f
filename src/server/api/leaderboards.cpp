/*
 * Ranks players on a board by their best time over a window of days, and takes in new times. The
 * ranked replies all go through Ranking, where one SQL text computes the positions and a short
 * ending picks either a page or a single player. The board handlers differ only in how many days
 * they look back. Ranks are worked out anew on each read, so storing a time has nothing else to
 * update.
 */
#include <cmath>

#include "server/api/handlers.hpp"

namespace zv::api {
namespace {

constexpr std::int64_t kRowsPerPage = 50;
constexpr std::size_t kMaxBoardBytes = 128;
// Today() minus this lies far below zero, so the day filter lets every result through. The sum is
// done in 64 bits and can't overflow.
constexpr std::int64_t kAllDays = INT32_MAX;
constexpr std::int64_t kDaysOfWeek = 7;
constexpr std::int64_t kDaysOfMonth = 30;

/// Each player's best time on board ?1 from day ?2 on. Of equal times the earlier one leads.
constexpr const char* kRanking = R"(
  WITH best AS (
    SELECT id, user, value, ROW_NUMBER() OVER (PARTITION BY user ORDER BY value, id) AS own_rank
    FROM results WHERE board = ?1 AND day >= ?2)
  SELECT name, position, value, country, vip
  FROM (SELECT user, value, ROW_NUMBER() OVER (ORDER BY value, id) AS position FROM best WHERE own_rank = 1)
  JOIN users ON users.id = user
)";

/// A board over the last so many days, today included.
struct Ranking {
  const Request& request;
  std::string board;
  std::int64_t days = kAllDays;

  // The condition becomes part of the SQL text, so it must hold only text and numbers of our own;
  // a value from a request goes in as ?3. The window includes today: with 7 days and today as day
  // 100, it starts at 100 - 7 + 1 = 94.
  Value::List Rows(const std::string& condition, std::int64_t argument) const {
    auto query = request.Query((kRanking + condition).c_str(), board, request.Today() - days + 1, argument);
    Value::List rows;
    while (query.executeStep()) {
      rows.push_back(Entry(true, query.getColumn(0).getString(), query.getColumn(1).getInt64(),
                           query.getColumn(2).getInt64(), query.getColumn(3).getInt(),
                           query.getColumn(4).getInt()));
    }
    return rows;
  }

  // Pages count from 1. Page 3 asks for positions above (3 - 1) * 50 = 100, which gives 101 to
  // 150.
  Value::List Page(std::int64_t page) const {
    return Rows("WHERE position > ?3 ORDER BY position LIMIT " + std::to_string(kRowsPerPage),
                (page - 1) * kRowsPerPage);
  }

  /// With status false and nothing but the name when the player has no time here.
  Value EntryOf(UserId user) const {
    // The filter applies after the positions are computed, so the player keeps the rank among
    // everybody instead of becoming the first of one.
    const Value::List rows = Rows("WHERE user = ?3", user);
    if (!rows.empty()) return rows.front();
    auto name = request.Query("SELECT name FROM users WHERE id = ?", user);
    // The row must exist. The callers pass an id from Sender, which finds or creates it.
    name.executeStep();
    return Entry(false, name.getColumn(0).getString(), 0, 0, 0, 0);
  }

  static Value Entry(bool found, std::string name, std::int64_t position, std::int64_t value, int country,
                     int vip) {
    return Value::Map{{"status", found}, {"name", std::move(name)}, {"position", position},
                      {"value", value},  {"cCode", country},        {"isVip", vip}};
  }
};

std::string BoardIn(const Value& data) {
  const std::string& board = TextIn(data, "board", kMaxBoardBytes);
  if (board.empty()) throw DataError("board is empty");
  return board;
}

std::string PageReply(const Request& request, std::int64_t days) {
  const Value data = request.Data();
  const Ranking ranking{request, BoardIn(data), days};
  // A page past the end gives status false, yet the sender's own position is still looked up. It
  // is 0 without a time in this window.
  const Value::List users = ranking.Page(NumberIn(data, "page", 1, INT32_MAX));
  return WriteJson(Value::Map{{"status", !users.empty()},
                              {"localUserPos", ranking.EntryOf(Sender(request)).At("position")},
                              {"users", users}});
}

}  // namespace

std::string GetLeaderboard(const Request& request) {
  return PageReply(request, kAllDays);
}

std::string GetLeaderboardDay(const Request& request) {
  return PageReply(request, 1);
}

std::string GetLeaderboardWeek(const Request& request) {
  return PageReply(request, kDaysOfWeek);
}

std::string GetLeaderboardMonth(const Request& request) {
  return PageReply(request, kDaysOfMonth);
}

std::string GetLeaderboardUser(const Request& request) {
  return WriteJson(Ranking{request, BoardIn(request.Data())}.EntryOf(Sender(request)));
}

std::string GetAllLeaderboardsUser(const Request& request) {
  const UserId user = Sender(request);
  Value::List boards;
  auto keys = request.Query("SELECT DISTINCT board FROM results WHERE user = ? ORDER BY board", user);
  while (keys.executeStep()) {
    const std::string key = keys.getColumn(0).getString();
    // Each board runs its own ranking over all days, so the cost grows with the number of boards
    // the player has times on.
    boards.push_back(Value::Map{{"board_key", key}, {"data", Ranking{request, key}.EntryOf(user)}});
  }
  // Every entry carries the same player's name, so the first one will do.
  const Value name = boards.empty() ? Value("none") : boards.front().At("data").At("name");
  return WriteJson(Value::Map{{"status", !boards.empty()}, {"name", name}, {"boards", boards}});
}

std::string SetLeaderboardValue(const Request& request) {
  const Value data = request.Data();
  const double milliseconds = std::round(data.At("newValue").AsNumber());
  // Put as a negation so that NaN, which fails both comparisons, is refused too. The check comes
  // after rounding, so 0.4 is refused and 0.5 counts as 1, and before the cast, which is undefined
  // for a number that doesn't fit.
  if (!(milliseconds >= 1 && milliseconds <= INT32_MAX)) throw DataError("newValue is out of range");
  // The SELECT yields no row when today's stored time is as good or better: with 900 stored, 950
  // changes nothing and 850 replaces it. An equal time leaves the old row and its id, which
  // decides ties. The reply is the same in each case.
  request.Execute(R"(
      INSERT OR REPLACE INTO results (board, user, day, value) SELECT ?1, ?2, ?3, ?4
      WHERE NOT EXISTS (SELECT 1 FROM results WHERE board = ?1 AND user = ?2 AND day = ?3 AND value <= ?4))",
                  BoardIn(data), Sender(request), request.Today(), static_cast<std::int64_t>(milliseconds));
  return "ok";
}

}  // namespace zv::api
