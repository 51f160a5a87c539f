#pragma once

#include <optional>

#include "backend/clock/schedules.hpp"
#include "foundation/assets/sorted_scriptable.hpp"

namespace zv {

/// In a report, a fact. In a definition, a condition on the fact with that id: its value is "any",
/// a bound such as "<60" or ">3", or the very text that the fact must have.
struct ChalengeKey {
  std::string id;
  std::string value;
};

/// A level of the season.
struct SPM_LevelData {
  /// The index of the first level of this name; -1 when the season has none.
  int Id() const;

  std::string displayName;
  std::vector<int> rewardsIds;  ///< The first is the level's reward.
  int requiredProgress = 0;
};

/// What a level gives.
struct SPM_RewardData {
  std::string itemId;
  int id = 0;
  int ammount = 1;
};

/// A source of points that pays for every report that meets all its conditions.
struct SPM_ProgressDisposeData {
  std::span<const ChalengeKey> Conditions() const {
    return keys ? std::span(*keys) : std::span<const ChalengeKey>();
  }

  int id = 0;
  int totalProgressReward = 0;
  std::optional<std::vector<ChalengeKey>> keys;  ///< A server's copy without them keeps the packaged ones.
};

/// A challenge: reports that meet its conditions add up, and it pays once when its reward is taken.
struct SPM_ChalengeData : SPM_ProgressDisposeData {
  std::string displayName;
  std::string description;
  int chalengeCompleteValue = 0;
};

/// The data asset "SPM_Storage": the definition of the season.
class SPM_Storage : public SortedScriptable {
 public:
  /// Each claimed level is a bit of one 64-bit number.
  static constexpr int kMaxLevels = 64;

  /// An empty season when the package has none.
  static const SPM_Storage& Storage();
  static const std::vector<SPM_LevelData>& Levels() { return Storage().levels; }
  // By id; null when there is none.
  static const SPM_RewardData* Rewards(int id);
  static const SPM_ChalengeData* Chalenges(int id);
  static const SPM_ProgressDisposeData* ProgressDisposes(int id);
  static DateTime SeasonStartDate() { return Storage().seasonStartDate.ToDateTime(); }
  static DateTime SeasonFinishDate() { return Storage().seasonFinishDate.ToDateTime(); }
  static const std::vector<std::string>& MarketplaceProducts() { return Storage().marketplaceProducts; }
  static const std::vector<std::string>& MarketplacePremiumProducts() {
    return Storage().marketplacePremiumProducts;
  }

  /// The server may change what the package defines, but adds and removes nothing.
  void CompareLocalAndRemoteData(const SortedScriptable& remote) override;

  SerializedDateTime seasonStartDate;
  SerializedDateTime seasonFinishDate;
  std::vector<SPM_LevelData> levels;  ///< In ascending `requiredProgress`.
  std::vector<SPM_RewardData> rewards;
  std::vector<SPM_ChalengeData> chalenges;
  std::vector<SPM_ProgressDisposeData> progressDisposes;
  std::vector<std::string> marketplaceProducts;
  std::vector<std::string> marketplacePremiumProducts;

 private:
  void AmendLists(const SPM_Storage& server);
};

}  // namespace zv
