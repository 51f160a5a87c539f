#pragma once

#include <set>

#include "backend/social/social_module.hpp"
#include "platform/sign_in/games_service.hpp"

namespace zv {

/// Signs in through the games service, and keeps its leaderboards on the game's own server.
class ServerModule : public ISocialModule {
 public:
  using ISocialModule::GetLeaderboardValues;
  using ISocialModule::GetLocalUserScore;

  ServerModule();

  /// Silently when an account was used before; interactively otherwise, or when that fails.
  void Activate(Done result) override;
  /// Silently only: the player is never asked.
  void Authorization(Done result) override;
  void DeAuthorization(Done result) override;
  bool Authenticated() const override { return Account.has_value(); }
  UniversalUser GetLocalUserInfo(bool fromCashe) override;

  /// The time stays marked as unsent on the device until the server has taken it.
  void ReportScore(const std::string& board, std::int64_t value, Done result) override;
  /// Nothing goes before the server's own times have come, which may show that it holds some already.
  void SendUnsentScores() override;
  /// The first call also starts to copy the server's better times to the device, then sends the unsent ones.
  std::optional<Score> GetLocalUserScore(const std::string& board) override;
  void GetLeaderboardValues(const std::string& board, LeaderboardTimeDeltaType deltaType, int page,
                            SocialSystemDeleagte<Responser::lb_GetBoardClass> result) override;
  void GetLocalUserEntry(const std::string& board, SocialSystemDeleagte<lb_LeaderboardUser> result) override;

  std::optional<GamesPlayer> Account;

 private:
  void SilentSignIn(Done result, bool orInteractively);
  void SignIn(Done result);
  void SignInSuccess(const GamesPlayer& account, Done result);
  void TakeServerTime(const std::string& key, std::int64_t value);
  void SendUnsent(const std::string& board);
  void TakenByServer(const std::string& board, std::int64_t value);
  /// Whether the server's times have been waited for longer than their request can take.
  bool ServerTimesOverdue() const;
  void ServerTimesLost();

  bool synchronizating_ = false;
  bool serverTimesCame_ = false;
  bool serverTimesLost_ = false;
  double serverTimesAskedAt_ = 0;  ///< Unscaled game time.
  std::set<std::string> reportedThisRun_;
};

}  // namespace zv
