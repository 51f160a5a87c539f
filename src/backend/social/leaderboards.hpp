#pragma once

#include "backend/http/http_parameters.hpp"

namespace zv {

/// Whether a time of a board or of the device is a time at all: the server takes any of 1 ms and up, and a
/// board answers 0 where nobody has one. Less, as an older game or a damaged record may have stored, is none.
constexpr bool TimeCounts(std::int64_t milliseconds) {
  return milliseconds >= 1;
}

/// One entry of a board. Times are milliseconds; lower is better.
struct lb_LeaderboardUser {
  bool status = false;  ///< False when the player has no time on the board.
  std::string name;
  int position = 0;  ///< From 1.
  std::int64_t value = 0;
  int cCode = 0;
  int isVip = 0;
};

namespace Responser {

/// One page of a board, in rank order.
struct lb_GetBoardClass {
  bool status = false;
  int localUserPos = 0;
  std::vector<lb_LeaderboardUser> users;
};

}  // namespace Responser

/// The player's entries on all boards.
struct lb_GetAllBoardClass {
  /// The entry on one board.
  struct UserBoardValue {
    std::string board_key;
    lb_LeaderboardUser data;
  };

  bool status = false;
  std::string name = "none";
  std::vector<UserBoardValue> boards;
};

/// How long the answers to each request type stay fresh. A type without a row never is.
struct lb_Parameters {
  /// One lifetime, in seconds.
  struct CashSaveInfo {
    RequestTypes type{};
    float time = 0;
  };

  std::vector<CashSaveInfo> CacheTimersList;
};

/// The client of the server's leaderboards, which caches their answers. After a failure no callback comes.
class lb_Main {
 public:
  template <class Answer>
  using ResponseDelegate = std::function<void(const Answer&)>;
  using BoardValues = std::vector<lb_GetAllBoardClass::UserBoardValue>;

  /// `type` is GetLeaderboard, or its Day, Week or Month form. Pages count from 1.
  static void GetBoard(const std::string& board, RequestTypes type, int page,
                       ResponseDelegate<Responser::lb_GetBoardClass> del);
  static void GetUserScore(const std::string& board, ResponseDelegate<lb_LeaderboardUser> del);
  /// `failed` is told when no answer came.
  static void GetAllBoardsValue(ResponseDelegate<BoardValues> del, std::function<void()> failed = nullptr);
  /// The same, but the server is asked whatever the cache holds.
  static void AskAllBoardsValue(ResponseDelegate<BoardValues> del, std::function<void()> failed = nullptr);
  /// Sends nothing when the server is known to hold a time as good.
  /// The callback comes once the server has taken the time.
  static void SendScore(const std::string& board, std::int64_t value, ResponseDelegate<bool> del = nullptr);
  /// Whether the server is known to hold a time on the board as good as `value`, so that `SendScore` would
  /// send nothing.
  static bool HoldsAsGood(const std::string& board, std::int64_t value);
  static void UpdateUserPosInBoard(const std::string& board, int position);
};

}  // namespace zv
