/*
 * Runs sign-in, score queries and achievements on the platform's social service, and keeps the
 * guest's name and the device's best times in StoredSettings. The single-score queries narrow down
 * to one list query, whose answer a small adapter turns into a score or null. Best times are read
 * through a copy in memory, which each save drops so that the next read takes the stored text.
 */
#include "backend/social/social_module.hpp"

#include "backend/social/board_catalogue.hpp"
#include "backend/social/leaderboard_window.hpp"
#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {

ZV_ENUM(LeaderboardTimeDeltaType, AllTime, LastMonth, LastWeek, Today);

ZV_DESCRIBE(Score) {
  ZV_FIELDS(userId, score, formatedScore, date, leaderboardID, rank);
}

ZV_DESCRIBE(ScoreStorage) {
  ZV_FIELDS(scores);
}

namespace {

constexpr const char* kGuestNameKey = "AutoCreatedUserName";
constexpr const char* kScoresKey = "LocalScoreStorage";
constexpr int kFirstGuestNumber = 1000;
constexpr int kGuestNumberLimit = 99'999;
constexpr double kFullProgress = 100;

SocialPlatform& Platform() {
  return service<SocialPlatform>();
}

// Turns an empty list into null before passing it on, so the receiver has one case to test for
// having nothing.
template <class T>
auto NullWhenEmpty(ISocialModule::ListResult<T> result) {
  return [result](const std::vector<T>& list) {
    if (result) result(list.empty() ? std::nullopt : std::optional(list));
  };
}

// Failure and an empty list both become null; the receiver can't tell them apart.
auto FirstAsScore(ISocialModule::ScoreResult result) {
  return [result](const std::optional<std::vector<PlatformScore>>& scores) {
    if (result)
      result(scores && !scores->empty() ? std::optional(Score::From(scores->front())) : std::nullopt);
  };
}

}  // namespace

// The values are matched by position, so their order must follow the fields of Score.
Score Score::From(const PlatformScore& score) {
  return {score.userId, score.value, score.formattedValue, score.date, score.leaderboardId, score.rank};
}

// The reference is to the copy in memory, which `SetUserName` clears; copy the name to keep it
// across a change.
const std::string& ISocialModule::DefaultUser::UserName() {
  if (!guestName_.empty()) return guestName_;
  if (!StoredSettings::HasKey(kGuestNameKey)) {
    SetUserName("Guest#" + std::to_string(app().Rng().Range(kFirstGuestNumber, kGuestNumberLimit)));
  }
  return guestName_ = StoredSettings::GetString(kGuestNameKey);
}

void ISocialModule::DefaultUser::SetUserName(const std::string& name) {
  StoredSettings::SetString(kGuestNameKey, name);
  StoredSettings::Flush();
  // Makes the next `UserName` read the stored name instead of the old one.
  guestName_.clear();
}

void ISocialModule::Authorization(Done result) {
  Debugger::Log("<ISocialModule> [Authorization]");
  // A player who is already signed in is answered at once, without a second sign-in.
  if (Platform().Authenticated()) return Deliver(result, true);
  Platform().Authenticate([result](bool success, const std::string& error) {
    Debugger::Log("<ISocialModule> [Authenticate] " + ToText(std::any(success)));
    if (!success) {
      Debugger::Error("<ISocialModule> [Authenticate] ERROR: " + error);
      am_Stratum::Error("<ISocialModule> [Authenticate] ERROR", error);
    }
    Deliver(result, success);
  });
}

bool ISocialModule::Authenticated() const {
  return Platform().Authenticated();
}

UserProfile ISocialModule::GetLocalUserInfo(bool fromCashe) {
  UserProfile user = Platform().LocalUser();
  // A platform user without a real name counts as nobody signed in, and the whole guest profile is
  // returned, not just its name.
  if (user.userName.empty() || user.userName == "Uninitialized") return Guest();
  // Only the name is replaced; the rest of the profile stays the platform user's.
  if (fromCashe) user.userName = Guest().userName;
  return user;
}

void ISocialModule::GetUsersInfo(const std::vector<std::string>& ids,
                                 SocialSystemDeleagte<std::vector<UserProfile>> result) {
  Platform().LoadUsers(ids,
                       [result](const std::vector<UserProfile>& profiles) { Deliver(result, profiles); });
}

void ISocialModule::ReportScore(const std::string& board, std::int64_t value, Done /*result*/) {
  SetScoreToStorage(board, value);
}

void ISocialModule::ShowLeaderboard(const std::string& board) {
  LBPopUp::ShowLeaderboard(board);
}

void ISocialModule::ShowAllLeaderboards() {
  LBPopUp::ShowLeaderboards();
}

// The best score of the whole board, not of the player: index 0 is its first row.
void ISocialModule::GetBestScore(const std::string& board, ScoreResult result, std::string_view interval) {
  GetLeaderboardValue(board, 0, std::move(result), interval);
}

// The row asked for is not used; the query is made for the player's own score that comes with the
// loaded board. The empty interval means all time.
void ISocialModule::GetLocalUserScore(const std::string& board, ScoreResult result) {
  GetLeaderboardValues(board, 0, 1, FirstAsScore(std::move(result)), "", true);
}

void ISocialModule::GetLeaderboardValue(const std::string& board, int index, ScoreResult result,
                                        std::string_view interval) {
  GetLeaderboardValues(board, index, 1, FirstAsScore(std::move(result)), interval, false);
}

// Null means that the board didn't load or, with `forLocalUser`, that the player has no score
// there. A loaded board without rows gives an empty list instead.
void ISocialModule::GetLeaderboardValues(const std::string& board, int start, int count,
                                         ListResult<PlatformScore> result, std::string_view interval,
                                         bool forLocalUser) {
  const auto onLoaded = [result, forLocalUser](const std::optional<PlatformLeaderboard>& loaded) {
    if (!loaded || (forLocalUser && !loaded->localUserScore)) return Deliver(result, std::nullopt);
    Deliver(result, forLocalUser ? std::vector{*loaded->localUserScore} : loaded->scores);
  };
  // `start` counts from 0 but the platform's ranks from 1: a start of 20 with a count of 10 asks
  // for ranks 21 to 30.
  Platform().LoadLeaderboard(GenerateKey(board).value_or(""), start + 1, count, GenerateTimeScope(interval),
                             onLoaded);
}

// The match is exact, so "daily" or "Monthly" gives all time.
TimeScope ISocialModule::GenerateTimeScope(std::string_view interval) const {
  if (interval == "Daily") return TimeScope::today;
  return interval == "Weekly" ? TimeScope::week : TimeScope::allTime;
}

// Unlocks the achievement in one step by reporting full progress. Signed out, nothing is sent and
// the answer is false.
void ISocialModule::SetAchivement(const std::string& id, Done result) {
  if (!Platform().Authenticated()) return Deliver(result, false);
  Platform().ReportProgress(id, kFullProgress, [result](bool success) { Deliver(result, success); });
}

void ISocialModule::LoadAchievements(ListResult<Achievement> result) {
  if (!Platform().Authenticated()) return Deliver(result, std::nullopt);
  Platform().LoadAchievements(NullWhenEmpty<Achievement>(std::move(result)));
}

void ISocialModule::LoadAchievementsDescriptions(ListResult<AchievementDescription> result) {
  if (!Platform().Authenticated()) return Deliver(result, std::nullopt);
  Platform().LoadAchievementDescriptions(NullWhenEmpty<AchievementDescription>(std::move(result)));
}

// The answer tells whether the player is signed in, not what they did in the achievements view; it
// doesn't wait for that view to close.
void ISocialModule::ShowAchivements(Done result) {
  if (Platform().Authenticated()) Platform().ShowAchievements();
  Deliver(result, Platform().Authenticated());
}

std::optional<std::string> ISocialModule::GenerateKey(std::string_view boardId) {
  const LeaderboardInfo* board = SocialDataBase::Find(boardId);
  return board ? std::optional(board->key) : std::nullopt;
}

// Reads the stored text on first use and after each save. Without stored times, or when the text
// can't be parsed, it starts an empty list. The reference holds only until the next
// `SetScoreToStorage`, which destroys the copy behind it.
const ScoreStorage& ISocialModule::LocalScoreStorage() {
  if (!scoreStorage_ && StoredSettings::HasKey(kScoresKey)) {
    scoreStorage_ = JsonManager::FromJson<ScoreStorage>(StoredSettings::GetString(kScoresKey));
  }
  return scoreStorage_ ? *scoreStorage_ : scoreStorage_.emplace();
}

// Callers must compare first if only a better time should stay: with 61000 stored, a value of
// 65000 replaces it.
void ISocialModule::SetScoreToStorage(const std::string& boardId, std::int64_t value) {
  // A copy is edited, as the one in memory is handed out as const.
  ScoreStorage storage = LocalScoreStorage();
  const auto found = std::ranges::find(storage.scores, boardId, &Score::leaderboardID);
  // Reusing the map's entry keeps it to one for each map. The reference points into the vector, so
  // nothing may be added to it before the fields are set.
  Score& entry = found != storage.scores.end() ? *found : storage.scores.emplace_back();
  entry.leaderboardID = boardId;
  entry.date = app().DeviceClock().UtcNow();
  entry.score = value;
  StoredSettings::SetString(kScoresKey, JsonManager::ToJson(storage));
  StoredSettings::Flush();
  // Without this, `GetScoreFromStorage` would go on answering with the time from before the save.
  scoreStorage_.reset();
}

// Returns a copy of the entry, which stays valid after a later save.
std::optional<Score> ISocialModule::GetScoreFromStorage(std::string_view boardId) {
  const auto& scores = LocalScoreStorage().scores;
  const auto found = std::ranges::find(scores, boardId, &Score::leaderboardID);
  return found == scores.end() ? std::nullopt : std::optional(*found);
}

}  // namespace zv
