#include "backend/social/server_module.hpp"

#include "backend/social/board_catalogue.hpp"
#include "engine/core/app.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

RequestTypes RequestFor(LeaderboardTimeDeltaType period) {
  switch (period) {
    case LeaderboardTimeDeltaType::LastMonth: return RequestTypes::GetLeaderboardMonth;
    case LeaderboardTimeDeltaType::LastWeek: return RequestTypes::GetLeaderboardWeek;
    case LeaderboardTimeDeltaType::Today: return RequestTypes::GetLeaderboardDay;
    default: return RequestTypes::GetLeaderboard;
  }
}

}  // namespace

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
  lb_Main::SendScore(GenerateKey(board).value_or(""), value);
}

std::optional<Score> ServerModule::GetLocalUserScore(const std::string& board) {
  if (!std::exchange(synchronizating_, true)) {
    lb_Main::GetAllBoardsValue([this](const lb_Main::BoardValues& values) {
      for (const auto& value : values) TakeServerTime(value.board_key, value.data.value);
    });
  }
  return GetScoreFromStorage(board);
}

void ServerModule::TakeServerTime(const std::string& key, std::int64_t value) {
  const auto& boards = SocialDataBase::Items();
  const auto board = std::ranges::find(boards, key, &LeaderboardInfo::key);
  if (value <= 0 || board == boards.end()) return;
  const auto& scores = LocalScoreStorage().scores;
  const auto local =
      std::ranges::find_if(scores, [&](const Score& score) { return CheckKey(score.leaderboardID, key); });
  if (local == scores.end() || value < local->score) SetScoreToStorage(board->id, value);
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
