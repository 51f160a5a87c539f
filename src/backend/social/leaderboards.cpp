/*
 * Talks to the server about leaderboards: it fetches pages of a board and the player's entries,
 * submits times, and caches answers. A getter first looks in the shared caches and delivers from
 * there while the data is fresh; otherwise it goes through Ask, which checks and parses the reply
 * before the answer is handed on. GetUserScore, GetAllBoardsValue and SendScore share one cache of
 * the player's entries, so what one of them stores changes what the others do. How long an answer
 * stays fresh is set per request type in an asset.
 */
#include "backend/social/leaderboards.hpp"

#include <fmt/format.h>

#include "backend/http/http_client.hpp"
#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {

namespace Sender {

/// Asks for a page of a board.
struct lb_GetBoardClass {
  std::string board;
  int page = 1;
};

}  // namespace Sender

/// Submits a time.
struct lb_SendValueClass {
  std::string board;
  double newValue = 0;
};

ZV_DESCRIBE(Sender::lb_GetBoardClass) {
  ZV_FIELDS(board, page);
}

ZV_DESCRIBE(lb_SendValueClass) {
  ZV_FIELDS(board, newValue);
}

ZV_DESCRIBE(lb_LeaderboardUser) {
  ZV_FIELDS(status, name, position, value, cCode, isVip);
}

ZV_DESCRIBE(Responser::lb_GetBoardClass) {
  ZV_FIELDS(status, localUserPos, users);
}

ZV_DESCRIBE(lb_GetAllBoardClass::UserBoardValue) {
  ZV_FIELDS(board_key, data);
}

ZV_DESCRIBE(lb_GetAllBoardClass) {
  ZV_FIELDS(status, name, boards);
}

ZV_DESCRIBE(lb_Parameters::CashSaveInfo) {
  ZV_FIELDS(type, time);
}

ZV_DESCRIBE(lb_Parameters) {
  ZV_FIELDS(CacheTimersList);
}

namespace {

using BoardPage = Responser::lb_GetBoardClass;

/// An answer and when it came, by the device's clock.
template <class T>
struct Cached {
  T data;
  // Answers are stored as {answer}, which leaves this default to stamp the moment of storing.
  DateTime time = app().DeviceClock().UtcNow();
};

/// What is kept for the whole run.
struct LeaderboardCaches {
  LeaderboardCaches() {
    const auto parameters = Resources::Load<lb_Parameters>("Leaderboards/ParametersAsset");
    // Without the asset there are no timers, nothing counts as fresh and the getters ask the
    // server.
    if (!parameters) return;
    for (const auto& row : parameters->CacheTimersList) cacheTimers.emplace(row.type, row.time);
  }

  bool IsFresh(DateTime time, RequestTypes type) const {
    // A type without a timer is never fresh. With a timer of 60, an answer 59 seconds old is still
    // used and one of 60 is not.
    return cacheTimers.contains(type) &&
           ToSeconds(app().DeviceClock().UtcNow() - time) < cacheTimers.at(type);
  }

  Cached<lb_LeaderboardUser>* User(const std::string& board) {
    const auto found = localCacheForUser.find(board);
    return found == localCacheForUser.end() ? nullptr : &found->second;
  }

  std::map<RequestTypes, float> cacheTimers;
  std::map<std::string, Cached<lb_LeaderboardUser>> localCacheForUser;
  std::map<std::tuple<std::string, RequestTypes, int>, Cached<BoardPage>> localCacheForBoards;
};

LeaderboardCaches& Caches() {
  return state<LeaderboardCaches>();
}

bool Succeeded(const ReplyText& reply, const char* handler) {
  if (!reply || reply->empty()) {
    Debugger::Error(fmt::format("<lb_Main> [{}] Result is null.", handler));
    return false;
  }
  if (IsRefusal(*reply)) Debugger::Error(fmt::format("<lb_Main> [{}] Result: {}", handler, *reply));
  return !IsRefusal(*reply);
}

template <class Answer>
void Ask(RequestTypes type, Value payload, const char* handler, lb_Main::ResponseDelegate<Answer> take,
         std::function<void()> failed = nullptr) {
  const auto onReply = [handler, take, failed](const ReplyText& reply) {
    const auto answer =
        Succeeded(reply, handler) ? JsonManager::FromJson<Answer>(WithoutMark(*reply)) : std::nullopt;
    // An empty reply, a refusal and JSON that gives no answer all end in failed, or in no call at
    // all when the caller gave none.
    if (answer) return take(*answer);
    if (failed) failed();
  };
  hnet_Main::Send(type, onReply, std::move(payload));
}

template <class Answer>
void Deliver(const lb_Main::ResponseDelegate<Answer>& del, const Answer& answer) {
  if (del) del(answer);
}

}  // namespace

void lb_Main::GetBoard(const std::string& board, RequestTypes type, int page,
                       ResponseDelegate<BoardPage> del) {
  // The request type is part of the key, so the same page under two types is cached twice.
  const std::tuple key{board, type, page};
  const auto& pages = Caches().localCacheForBoards;
  if (pages.contains(key) && Caches().IsFresh(pages.at(key).time, type))
    return Deliver(del, pages.at(key).data);
  Ask<BoardPage>(type, ToValue(Sender::lb_GetBoardClass{board, page}), "GetBoardResponse",
                 [key, del](const BoardPage& answer) {
                   Caches().localCacheForBoards[key] = {answer};
                   Deliver(del, answer);
                 });
}

void lb_Main::GetUserScore(const std::string& board, ResponseDelegate<lb_LeaderboardUser> del) {
  const auto* cached = Caches().User(board);
  if (cached && Caches().IsFresh(cached->time, RequestTypes::GetLeaderboardUser)) {
    Debugger::Log(fmt::format("<lb_Main> [GetUserScore] Load data from local cache. Score for board {} as {}",
                              board, cached->data.value));
    return Deliver(del, cached->data);
  }
  // The page request serves here too, with its page left at 1.
  Ask<lb_LeaderboardUser>(RequestTypes::GetLeaderboardUser, ToValue(Sender::lb_GetBoardClass{board}),
                          "GetUserScoreResponse", [board, del](const lb_LeaderboardUser& answer) {
                            Caches().localCacheForUser[board] = {answer};
                            Deliver(del, answer);
                          });
}

void lb_Main::GetAllBoardsValue(ResponseDelegate<BoardValues> del, std::function<void()> failed) {
  constexpr auto kType = RequestTypes::GetAllLeaderboardsUser;
  BoardValues fresh;
  for (const auto& [board, cached] : Caches().localCacheForUser) {
    // The same entries are judged here by the timer for all boards, which may differ from the one
    // GetUserScore uses.
    if (Caches().IsFresh(cached.time, kType)) fresh.push_back({board, cached.data});
  }
  // One stale entry is enough to ask for them all: with 2 of 3 fresh, the sizes differ and the
  // request goes out.
  if (!fresh.empty() && fresh.size() == Caches().localCacheForUser.size()) return Deliver(del, fresh);
  AskAllBoardsValue(std::move(del), std::move(failed));
}

void lb_Main::AskAllBoardsValue(ResponseDelegate<BoardValues> del, std::function<void()> failed) {
  Ask<lb_GetAllBoardClass>(
      RequestTypes::GetAllLeaderboardsUser, {}, "GetUserAllScoresResponse",
      [del](const lb_GetAllBoardClass& answer) {
        // An answer with a false status is delivered but not cached.
        if (answer.status) {
          for (const auto& value : answer.boards) Caches().localCacheForUser[value.board_key] = {value.data};
        }
        Deliver(del, answer.boards);
      },
      std::move(failed));
}

bool lb_Main::HoldsAsGood(const std::string& board, std::int64_t value) {
  const auto* cached = Caches().User(board);
  // Lower times are better and a tie counts as held: with a counting time of 50000 cached, 50000
  // isn't sent and 49999 is. The entry's age doesn't matter here.
  return cached && TimeCounts(cached->data.value) && value >= cached->data.value;
}

void lb_Main::SendScore(const std::string& board, std::int64_t value, ResponseDelegate<bool> del) {
  if (auto* cached = Caches().User(board)) {
    if (HoldsAsGood(board, value)) {
      Debugger::Log(
          fmt::format("<lb_Main> [SendScore] New value: {} Stored value: {}", value, cached->data.value));
      // The delegate isn't called on this path, nor after a failed sending; it hears only of times
      // the server took.
      return Debugger::Log("<lb_Main> [SendScore] No Need To Send New Record");
    }
  }
  // The cache holds only what the server took, so a time whose sending failed is never skipped later.
  const auto onReply = [board, value, del](const ReplyText& reply) {
    if (!Succeeded(reply, "SendScoreResponse")) return;
    // Looked up again, as the entry may have changed since the sending. If 48000 and then 49000
    // are answered, the entry stays at 48000; a board with no entry gets none.
    auto* cached = Caches().User(board);
    if (cached && (!TimeCounts(cached->data.value) || value < cached->data.value)) {
      // Renewing the time restarts the entry's freshness, though its position is still the one
      // from before.
      cached->time = app().DeviceClock().UtcNow();
      cached->data.status = true;
      cached->data.value = value;
    }
    Deliver(del, true);
  };
  hnet_Main::Send(RequestTypes::SetLeaderboardValue, onReply,
                  ToValue(lb_SendValueClass{board, static_cast<double>(value)}));
}

void lb_Main::UpdateUserPosInBoard(const std::string& board, int position) {
  auto* cached = Caches().User(board);
  if (!cached) return;
  // Only the rank changes; the entry keeps its age.
  cached->data.position = position;
  Debugger::Log(fmt::format("<lb_Main> [UpdateUserPosInBoard] User position for board {} replaced to {}",
                            board, position));
}

}  // namespace zv
