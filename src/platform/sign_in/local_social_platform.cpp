/*
 * Acts as a social platform with one local user and keeps its state in memory. Authenticate always
 * succeeds and sets the flag on which LocalUser, LoadUsers, LoadLeaderboard and ReportProgress
 * depend; the achievement lists are built from reported progress alone. Callbacks run before the
 * method that takes them returns.
 */
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/sign_in/social_platform.hpp"

namespace zv {
namespace {

/// The social platform of a desktop.
class LocalSocialPlatform final : public SocialPlatform {
 public:
  bool Authenticated() const override { return authenticated_; }

  void Authenticate(std::function<void(bool, const std::string&)> done) override {
    authenticated_ = true;
    done(true, "");
  }

  UserProfile LocalUser() const override {
    if (!authenticated_) return {"Uninitialized", "0"};
    return {.userName = "Local player", .id = Device::UniqueId(), .state = UserState::online};
  }

  void LoadUsers(const std::vector<std::string>& ids,
                 std::function<void(const std::vector<UserProfile>&)> done) override {
    // Unknown ids are passed over in silence, and a repeated id still gives one profile: with the
    // local id "a", the list {"a", "a", "b"} yields a single entry.
    const bool asked = authenticated_ && std::ranges::count(ids, LocalUser().id) > 0;
    done(asked ? std::vector{LocalUser()} : std::vector<UserProfile>{});
  }

  void LoadLeaderboard(const std::string&, int, int, TimeScope,
                       std::function<void(const std::optional<PlatformLeaderboard>&)> done) override {
    // An empty board counts as success; null is kept for a user who is not authenticated.
    done(authenticated_ ? std::optional(PlatformLeaderboard{}) : std::nullopt);
  }

  void ReportProgress(const std::string& achievementId, double percent,
                      std::function<void(bool)> done) override {
    // The latest report wins, even when it is lower: 50 and then 20 leaves 20.
    if (authenticated_) progress_[achievementId] = percent;
    done(authenticated_);
  }

  void LoadAchievements(std::function<void(const std::vector<Achievement>&)> done) override {
    std::vector<Achievement> achievements;
    for (const auto& [id, percent] : progress_) achievements.push_back({id, percent});
    done(achievements);
  }

  void LoadAchievementDescriptions(
      std::function<void(const std::vector<AchievementDescription>&)> done) override {
    std::vector<AchievementDescription> descriptions;
    // No titles are known here, so the id serves as the title too. An achievement without reported
    // progress is not listed.
    for (const auto& entry : progress_) descriptions.push_back({entry.first, entry.first});
    done(descriptions);
  }

  void ShowAchievements() override {
    for (const auto& [id, percent] : progress_) Log::Info(fmt::format("Achievement {}: {}%", id, percent));
  }

 private:
  bool authenticated_ = false;
  std::map<std::string, double> progress_;
};

}  // namespace

std::shared_ptr<SocialPlatform> MakeLocalSocialPlatform() {
  return std::make_shared<LocalSocialPlatform>();
}

}  // namespace zv
