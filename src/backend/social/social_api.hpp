#pragma once

#include "backend/social/social_module.hpp"

namespace zv {

/// Who the player is, their best times and the leaderboards. A `board` is a map's id.
class SocialApiMain {
 public:
  using Done = ISocialModule::Done;

  /// Also offers the platform's own boards, profiles and achievements.
  static ISocialModule& currentModule();

  static bool Authenticated();
  /// With `fromCashe` the name is the one that the player chose; without, the account's when signed in.
  static ISocialModule::UniversalUser GetLocalUserInfo(bool fromCashe);
  static std::string GetLocalUserName(bool fromCashe);
  static void EditLocalUserName(const std::string& newName);

  /// Signs in, silently where it can and else by asking the player.
  static void Activate(Done result);
  /// Signs in silently, where an account was used before; never asks the player.
  static void Autorization(Done result);
  static void DeAuthorization(Done result);

  /// Stores a time in milliseconds as the best one, and submits it.
  static void ReportScore(const std::string& board, std::int64_t value, Done result = nullptr);
  /// Submits again the best times whose submission failed.
  static void SendUnsentScores();
  /// The best time on this device.
  static std::optional<Score> GetLocalUserScore(const std::string& board);
  // After a failure these two don't call back.
  static void GetLeaderboardValues(const std::string& board, LeaderboardTimeDeltaType deltaType, int page,
                                   SocialSystemDeleagte<Responser::lb_GetBoardClass> result);
  static void GetLocalUserEntry(const std::string& board, SocialSystemDeleagte<lb_LeaderboardUser> result);

  /// Opens the leaderboard pop-up on that board, or on the first.
  static void ShowLeaderboard(const std::string& board);
  static void ShowAllLeaderboards();
};

}  // namespace zv
