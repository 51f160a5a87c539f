#pragma once

#include "backend/social/leaderboards.hpp"
#include "platform/sign_in/social_platform.hpp"

namespace zv {

/// Takes the answer of a social operation. It may be empty wherever it is passed.
template <class Answer>
using SocialSystemDeleagte = std::function<void(const Answer&)>;

enum class LeaderboardTimeDeltaType { AllTime, LastMonth, LastWeek, Today };

/// A best time.
struct Score {
  static Score From(const PlatformScore& score);

  std::optional<std::string> userId{};
  std::int64_t score = 0;  ///< Milliseconds; none unless `TimeCounts`.
  std::optional<std::string> formatedScore{};
  DateTime date{};
  std::string leaderboardID{};  ///< The map's id.
  int rank = 0;
};

/// The player's best times on this device, at most one for each map.
struct ScoreStorage {
  std::vector<Score> scores;
};

/// Sign-in, scores and achievements on the platform's own social service, with the guest's profile and
/// the best times on the device. A `board` is a map's id.
class ISocialModule {
 public:
  using UniversalUser = UserProfile;
  using Done = SocialSystemDeleagte<bool>;
  using ScoreResult = SocialSystemDeleagte<std::optional<Score>>;
  template <class T>
  using ListResult = SocialSystemDeleagte<std::optional<std::vector<T>>>;

  /// The guest, whose name is made up on first use and kept.
  class DefaultUser {
   public:
    const std::string& UserName();
    void SetUserName(const std::string& name);

   private:
    std::string guestName_;
  };

  virtual ~ISocialModule() = default;

  virtual void Activate(Done result) { Authorization(std::move(result)); }
  virtual void Authorization(Done result);
  virtual void DeAuthorization(Done /*result*/) {}
  virtual bool Authenticated() const;
  /// With `fromCashe`, the name is the guest's even when signed in.
  virtual UniversalUser GetLocalUserInfo(bool fromCashe);
  virtual void GetUsersInfo(const std::vector<std::string>& ids,
                            SocialSystemDeleagte<std::vector<UserProfile>> result);
  virtual void EditUserName(const std::string& newName) { defaultUser_.SetUserName(newName); }

  virtual void ReportScore(const std::string& board, std::int64_t value, Done result);
  /// Sends again the best times that the server has not taken yet.
  virtual void SendUnsentScores() {}
  virtual std::optional<Score> GetLocalUserScore(const std::string& /*board*/) { return std::nullopt; }
  /// A page of the game's own board for a period, and the player's own entry there.
  virtual void GetLeaderboardValues(const std::string& /*board*/, LeaderboardTimeDeltaType, int /*page*/,
                                    SocialSystemDeleagte<Responser::lb_GetBoardClass>) {}
  virtual void GetLocalUserEntry(const std::string& /*board*/, SocialSystemDeleagte<lb_LeaderboardUser>) {}
  /// Opens the leaderboard pop-up; nothing for a board that the catalogue doesn't have.
  virtual void ShowLeaderboard(const std::string& board);
  virtual void ShowAllLeaderboards();

  // The platform's own boards. An `interval` is "Daily", "Weekly" or anything else for all time.
  virtual void GetBestScore(const std::string& board, ScoreResult result, std::string_view interval);
  virtual void GetLocalUserScore(const std::string& board, ScoreResult result);
  virtual void GetLeaderboardValue(const std::string& board, int index, ScoreResult result,
                                   std::string_view interval);
  virtual void GetLeaderboardValues(const std::string& board, int start, int count,
                                    ListResult<PlatformScore> result, std::string_view interval,
                                    bool forLocalUser);
  virtual TimeScope GenerateTimeScope(std::string_view interval) const;

  // Each calls back once; a list is null when it would be empty.
  virtual void SetAchivement(const std::string& id, Done result);
  virtual void LoadAchievements(ListResult<Achievement> result);
  virtual void LoadAchievementsDescriptions(ListResult<AchievementDescription> result);
  virtual void ShowAchivements(Done result);

  /// What the server calls a board; null when the catalogue doesn't have it.
  static std::optional<std::string> GenerateKey(std::string_view boardId);
  static bool CheckKey(std::string_view boardId, std::string_view key) { return GenerateKey(boardId) == key; }

  const ScoreStorage& LocalScoreStorage();
  /// Stores the value whether or not it is better.
  void SetScoreToStorage(const std::string& boardId, std::int64_t value);
  std::optional<Score> GetScoreFromStorage(std::string_view boardId);

 protected:
  UniversalUser Guest() { return {defaultUser_.UserName()}; }

  template <class Answer>
  static void Deliver(const SocialSystemDeleagte<Answer>& result,
                      const std::type_identity_t<Answer>& answer) {
    if (result) result(answer);
  }

 private:
  DefaultUser defaultUser_;
  std::optional<ScoreStorage> scoreStorage_;
};

/// The module of a phone whose own social service does everything.
class AndroidModule : public ISocialModule {};

}  // namespace zv
