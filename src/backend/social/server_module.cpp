#include "backend/social/server_module.hpp"

#include "backend/http/http_parameters.hpp"
#include "backend/social/board_catalogue.hpp"
#include "engine/core/app.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {
namespace {

/// The boards whose best time on the device the server has not taken yet.
constexpr const char* kUnsentKey = "UnsentScores";
/// Seconds beyond the request time-out after which the server's times count as lost: by then their request
/// has been answered or has timed out, unless it waited behind others or was dropped. Should they come
/// later, they still count.
constexpr double kServerTimesPatienceBeyondTimeOut = 1;

std::vector<std::string> UnsentBoards() {
  if (!StoredSettings::HasKey(kUnsentKey)) return {};
  return JsonManager::FromJson<std::vector<std::string>>(StoredSettings::GetString(kUnsentKey))
      .value_or(std::vector<std::string>());
}

void MarkUnsent(const std::string& board, bool unsent) {
  std::vector<std::string> boards = UnsentBoards();
  const bool marked = std::ranges::find(boards, board) != boards.end();
  if (marked == unsent) return;
  if (unsent) {
    boards.push_back(board);
  } else {
    std::erase(boards, board);
  }
  StoredSettings::SetString(kUnsentKey, JsonManager::ToJson(boards));
  StoredSettings::Flush();
}

RequestTypes RequestFor(LeaderboardTimeDeltaType period) {
  switch (period) {
    case LeaderboardTimeDeltaType::LastMonth: return RequestTypes::GetLeaderboardMonth;
    case LeaderboardTimeDeltaType::LastWeek: return RequestTypes::GetLeaderboardWeek;
    case LeaderboardTimeDeltaType::Today: return RequestTypes::GetLeaderboardDay;
    default: return RequestTypes::GetLeaderboard;
  }
}

}  // namespace

ServerModule::ServerModule() {
  // The times of this run wait for the copy of the server's times only so long; a restart after a lost
  // connection drops the request without a word, and the player may not finish again before quitting.
  app().On(Phase::frame, [this] {
    if (!reportedThisRun_.empty() && ServerTimesOverdue()) ServerTimesLost();
  });
}

void ServerModule::Activate(Done result) {
  if (!service<GamesService>().HasLastSignedInAccount()) return SignIn(std::move(result));
  SilentSignIn(std::move(result), true);
}

void ServerModule::Authorization(Done result) {
  SilentSignIn(std::move(result), false);
}

void ServerModule::SilentSignIn(Done result, bool orInteractively) {
  Debugger::Log("<SocialSystem.ServerModule> [SilentSignIn] Trying to sign in silently");
  service<GamesService>().SilentSignIn([this, result, orInteractively](const GamesResult& reply) {
    Debugger::Log("<SocialSystem.ServerModule> [SilentSignIn] Silent Sign In StatusCode: " + reply.status);
    if (!reply.player) {
      Debugger::Log("<SocialSystem.ServerModule> [SilentSignIn] Silent SignIn failed: " + reply.message);
      return orInteractively ? SignIn(result) : Deliver(result, false);
    }
    Debugger::Log("<SocialSystem.ServerModule> [SilentSignIn] Silent SignIn Succeeded");
    SignInSuccess(*reply.player, result);
  });
}

void ServerModule::SignIn(Done result) {
  Debugger::Log("<SocialSystem.ServerModule> [SignIn] Trying to sign in");
  service<GamesService>().SignIn([this, result](const GamesResult& reply) {
    Debugger::Log("<SocialSystem.ServerModule> [SignIn] Sign In StatusCode: " + reply.status);
    if (!reply.player) {
      Debugger::Error("<SocialSystem.ServerModule> [SignIn] SignIn failed: " + reply.message);
      return Deliver(result, false);
    }
    Debugger::Log("<SocialSystem.ServerModule> [SignIn] SignIn Succeeded");
    SignInSuccess(*reply.player, result);
  });
}

void ServerModule::SignInSuccess(const GamesPlayer& account, Done result) {
  Debugger::Log("<SocialSystem.ServerModule> [SignInSuccess] SignIn Fully Succeeded with account " +
                account.displayName);
  service<GamesService>().GetCurrentPlayer([this, result](const GamesResult& reply) {
    if (!reply.player) {
      Deliver(result, false);
      return Debugger::Error("Failed to load Current Player " + reply.message);
    }
    Account = reply.player;
    Deliver(result, true);
    Debugger::Log("<SocialSystem.ServerModule> [GetCurrentPlayer] Succeeded with account " +
                  reply.player->displayName);
  });
}

void ServerModule::DeAuthorization(Done result) {
  service<GamesService>().SignOut([this, result] {
    Account.reset();
    Debugger::Log("<SocialSystem.ServerModule> [DeAuthorization] Signed out");
    Deliver(result, true);
  });
}

UserProfile ServerModule::GetLocalUserInfo(bool fromCashe) {
  if (!Account) return Guest();
  return {.userName = fromCashe ? Guest().userName : Account->displayName,
          .id = Account->id,
          .state = UserState::online};
}

void ServerModule::ReportScore(const std::string& board, std::int64_t value, Done /*result*/) {
  SetScoreToStorage(board, value);
  if (!GenerateKey(board)) return lb_Main::SendScore("", value);
  MarkUnsent(board, true);
  reportedThisRun_.insert(board);
  // No copy of the server's times has been asked for to wait for: the new time goes alone, and the older
  // unsent ones wait for a copy.
  if (!synchronizating_) return SendUnsent(board);
  SendUnsentScores();
}

void ServerModule::SendUnsentScores() {
  if (ServerTimesOverdue()) serverTimesLost_ = true;
  // Until the server's own times have come it is unknown which of these it holds already; their arrival
  // sends what it lacks. Should they be lost, what this run reported goes without them, again at each
  // finish until the server takes it, and the older unsent times wait for the next launch.
  for (const std::string& board : UnsentBoards()) {
    if (serverTimesCame_ || (serverTimesLost_ && reportedThisRun_.contains(board))) SendUnsent(board);
  }
}

void ServerModule::SendUnsent(const std::string& board) {
  const std::optional<Score> best = GetScoreFromStorage(board);
  const std::optional<std::string> key = GenerateKey(board);
  if (!best || !TimeCounts(best->score) || !key) return MarkUnsent(board, false);
  // A send that the cache makes needless never calls back.
  const bool held = lb_Main::HoldsAsGood(*key, best->score);
  lb_Main::SendScore(*key, best->score,
                     [this, board, value = best->score](bool) { TakenByServer(board, value); });
  if (held) MarkUnsent(board, false);
}

void ServerModule::TakenByServer(const std::string& board, std::int64_t value) {
  // A better time may have been stored while this one was on its way; it has its own reply to wait for.
  const std::optional<Score> best = GetScoreFromStorage(board);
  if (!best || best->score >= value) MarkUnsent(board, false);
}

std::optional<Score> ServerModule::GetLocalUserScore(const std::string& board) {
  if (!std::exchange(synchronizating_, true)) {
    serverTimesAskedAt_ = app().time.unscaledNow;
    // The cache may hold a few entries that the leaderboard window fetched, which don't show what else the
    // server holds.
    lb_Main::AskAllBoardsValue(
        [this](const lb_Main::BoardValues& values) {
          for (const auto& value : values) TakeServerTime(value.board_key, value.data.value);
          serverTimesCame_ = true;
          SendUnsentScores();
        },
        [this] { ServerTimesLost(); });
  }
  return GetScoreFromStorage(board);
}

bool ServerModule::ServerTimesOverdue() const {
  // A restart after a lost connection drops the request with its callbacks.
  const double patience = hnet_Parameters::Storage().TimeOut + kServerTimesPatienceBeyondTimeOut;
  return synchronizating_ && !serverTimesCame_ && !serverTimesLost_ &&
         app().time.unscaledNow - serverTimesAskedAt_ > patience;
}

void ServerModule::ServerTimesLost() {
  serverTimesLost_ = true;
  SendUnsentScores();
}

void ServerModule::TakeServerTime(const std::string& key, std::int64_t value) {
  const auto& boards = SocialDataBase::Items();
  const auto board = std::ranges::find(boards, key, &LeaderboardInfo::key);
  if (!TimeCounts(value) || board == boards.end()) return;
  const auto& scores = LocalScoreStorage().scores;
  const auto local =
      std::ranges::find_if(scores, [&](const Score& score) { return CheckKey(score.leaderboardID, key); });
  if (local == scores.end() || !TimeCounts(local->score) || value < local->score)
    SetScoreToStorage(board->id, value);
  // The server holds a time as good as the best on the device, so there is nothing left to send.
  for (const std::string& unsent : UnsentBoards()) {
    const std::optional<Score> best = GetScoreFromStorage(unsent);
    if (CheckKey(unsent, key) && best && best->score >= value) MarkUnsent(unsent, false);
  }
}

void ServerModule::GetLeaderboardValues(const std::string& board, LeaderboardTimeDeltaType deltaType,
                                        int page, SocialSystemDeleagte<Responser::lb_GetBoardClass> result) {
  lb_Main::GetBoard(GenerateKey(board).value_or(""), RequestFor(deltaType), page, std::move(result));
}

void ServerModule::GetLocalUserEntry(const std::string& board,
                                     SocialSystemDeleagte<lb_LeaderboardUser> result) {
  lb_Main::GetUserScore(GenerateKey(board).value_or(""), std::move(result));
}

}  // namespace zv
