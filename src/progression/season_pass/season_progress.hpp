#pragma once

#include <map>

#include "engine/scene/component.hpp"
#include "progression/season_pass/season.hpp"
#include "progression/season_pass/season_exchange.hpp"

namespace zv {

enum class ChalengeState { InProgress, Completed, CompletedAndRewarded, Error };
enum class LevelState { NotReached, Reached, RewardClaimed };

/// The player's way through the season. The server owns the record; every change is stored there.
class SPM_Main {
 public:
  using Facts = std::vector<ChalengeKey>;

  /// Asks the server for the progress, unless that has been done.
  static void Initialize();
  static void Reload();
  /// Null until the first load is answered.
  static const SPM_ProgressInfo* ProgressData();
  static void SetProgressData(const SPM_ProgressInfo& progress);
  /// Whenever views of the progress should show it anew.
  static Signal<>& ViewsDirty();

  /// Whether reports count. Off in each run until the season's window switches it on.
  static bool& ProgressTrackingEnabled();
  /// Whether the player holds the pass, without which no level's reward can be claimed.
  static bool& PassActivated();
  /// Points that count towards levels but are not stored.
  static float BonusProgress();
  static void SetBonusProgress(float points);

  static float CurrentProgress();
  static int MaxProgress();
  /// How many levels are reached, which is the index of the first that is not.
  static int CurrentLevel();
  static int NextLevel() { return CurrentLevel() + 1; }
  static void RefreshLevel();
  /// Null outside the season's levels.
  static const SPM_LevelData* GetLevelData(int index);
  /// The last level reached; null before the first.
  static const SPM_LevelData* CurrentLevelData() { return GetLevelData(CurrentLevel() - 1); }
  /// The level to reach next; the last one when all are reached.
  static const SPM_LevelData* NextLevelData();
  static LevelState GetLevelState(int level);
  static ChalengeState GetChalengeState(const SPM_ChalengeInfo& info);

  /// Counts a report towards the challenges and passive sources whose conditions it meets.
  static void UpdateProgress(int value, const Facts& keys);
  static bool CheckChalenge(const SPM_ChalengeInfo& info, const Facts& keys);
  static bool CheckDisposeKeys(const SPM_ProgressDisposeData& source, const Facts& keys);
  static bool CheckKey(const ChalengeKey& condition, const Facts& facts);
  /// The values that the active challenges' conditions ask for, by condition id.
  static std::map<std::string, std::vector<std::string>> ActiveChalengesKeys();

  /// Pays the points of a completed challenge.
  static void TakeChalengeReward(int id);
  /// Marks the level as claimed. The caller checks its state and the pass, and grants the item.
  static void TakeLevelRewards(int level);
  static void ReplaceChalenge(int id, std::function<void(bool)> callback);
};

/// Lets a scene report facts to the season pass.
class SPM_ProgressController : public Component {
 public:
  void UpdateProgress(int value) const { SPM_Main::UpdateProgress(value, keys); }
  /// Sets a fact from "id;value".
  void UpdateKey(const std::string& text);
  void UpdateSelectedKey(const std::string& value);

  std::vector<ChalengeKey> keys;
  std::string SelectedKey;
};

}  // namespace zv
