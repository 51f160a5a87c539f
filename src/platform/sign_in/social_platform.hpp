#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"

namespace zv {

enum class UserState { online, onlineAndAway, onlineAndBusy, offline, playing };
enum class TimeScope { today, week, allTime };

/// What is shown of a player.
struct UserProfile {
  std::string userName{};
  std::string id{};
  bool isFriend = false;
  UserState state = UserState::offline;
  std::string image{};  ///< A texture's path; empty for none.
};

/// A score on one of the platform's own leaderboards.
struct PlatformScore {
  std::string userId;
  std::int64_t value = 0;
  std::string formattedValue;
  DateTime date;
  std::string leaderboardId;
  int rank = 0;
};

/// The loaded rows of such a leaderboard.
struct PlatformLeaderboard {
  std::optional<PlatformScore> localUserScore;
  std::vector<PlatformScore> scores;
};

/// How far the local user has come with an achievement.
struct Achievement {
  std::string id;
  double percentCompleted = 0;
};

/// What an achievement is for.
struct AchievementDescription {
  std::string id;
  std::string title;
};

/// The platform's own profiles, leaderboards and achievements. Callbacks come on the main thread.
class SocialPlatform {
 public:
  virtual ~SocialPlatform() = default;

  virtual bool Authenticated() const = 0;
  virtual void Authenticate(std::function<void(bool success, const std::string& error)> done) = 0;
  /// Named "Uninitialized" until authenticated.
  virtual UserProfile LocalUser() const = 0;
  virtual void LoadUsers(const std::vector<std::string>& ids,
                         std::function<void(const std::vector<UserProfile>&)> done) = 0;
  /// `count` rows from the rank `first` on, among all users; null on failure.
  virtual void LoadLeaderboard(const std::string& id, int first, int count, TimeScope scope,
                               std::function<void(const std::optional<PlatformLeaderboard>&)> done) = 0;
  virtual void ReportProgress(const std::string& achievementId, double percent,
                              std::function<void(bool)> done) = 0;
  virtual void LoadAchievements(std::function<void(const std::vector<Achievement>&)> done) = 0;
  virtual void LoadAchievementDescriptions(
      std::function<void(const std::vector<AchievementDescription>&)> done) = 0;
  virtual void ShowAchievements() = 0;
};

/// A platform of one user, whose achievements last for the run and are shown in the log. Its boards are
/// empty.
std::shared_ptr<SocialPlatform> MakeLocalSocialPlatform();

}  // namespace zv
