/*
 * Describes the season's definition for serialization, looks its entries up, and merges the
 * server's copy into the packaged one. Lookups go through the one storage asset and return
 * pointers into its vectors. The merge runs on the local object: entries that both sides have are
 * overwritten in place, lists first and dates last, while the size of the packaged lists never
 * changes.
 */
#include "progression/season_pass/season.hpp"

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/analytics.hpp"

namespace zv {

ZV_DESCRIBE(ChalengeKey) {
  ZV_FIELDS(id, value);
}

ZV_DESCRIBE(SPM_LevelData) {
  ZV_FIELDS(displayName, rewardsIds, requiredProgress);
}

ZV_DESCRIBE(SPM_RewardData) {
  type.Field("itemId", &SPM_RewardData::itemId).Names("item");
  ZV_FIELDS(id, ammount);
}

ZV_DESCRIBE(SPM_ProgressDisposeData) {
  ZV_FIELDS(id, totalProgressReward, keys);
}

ZV_DESCRIBE(SPM_ChalengeData, SPM_ProgressDisposeData) {
  ZV_FIELDS(displayName, description, chalengeCompleteValue);
}

ZV_DESCRIBE(SPM_Storage, SortedScriptable) {
  ZV_FIELDS(seasonStartDate, seasonFinishDate, levels, rewards, chalenges, progressDisposes,
            marketplaceProducts, marketplacePremiumProducts);
}

namespace {

// Scans in order, so the first of several entries with the same id wins. The pointer leads into
// the vector itself and holds only as long as that vector isn't resized.
template <class Entry>
const Entry* FindById(const std::vector<Entry>& entries, int id) {
  const auto found = std::ranges::find(entries, id, &Entry::id);
  return found == entries.end() ? nullptr : &*found;
}

// A missing list and an empty one differ here. Missing keys leave the local conditions alone,
// while an empty list replaces them, and a source without conditions is met by every report.
void AmendSource(SPM_ProgressDisposeData& local, const SPM_ProgressDisposeData& remote) {
  local.totalProgressReward = remote.totalProgressReward;
  if (remote.keys) local.keys = remote.keys;
}

}  // namespace

int SPM_LevelData::Id() const {
  // Compares names rather than addresses, so a copied level finds its index too.
  const auto& levels = SPM_Storage::Levels();
  const auto found = std::ranges::find(levels, displayName, &SPM_LevelData::displayName);
  return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

const SPM_Storage& SPM_Storage::Storage() {
  const auto* season = GetStorage<SPM_Storage>("SPM_Storage");
  return season ? *season : state<SPM_Storage>();
}

const SPM_RewardData* SPM_Storage::Rewards(int id) {
  return FindById(Storage().rewards, id);
}

const SPM_ChalengeData* SPM_Storage::Chalenges(int id) {
  return FindById(Storage().chalenges, id);
}

const SPM_ProgressDisposeData* SPM_Storage::ProgressDisposes(int id) {
  return FindById(Storage().progressDisposes, id);
}

void SPM_Storage::CompareLocalAndRemoteData(const SortedScriptable& remote) {
  const auto& server = dynamic_cast<const SPM_Storage&>(remote);
  // A failure in the lists is logged, reported and thrown on, so the dates below are then left
  // untouched. Entries amended before the throw stay amended.
  try {
    AmendLists(server);
  } catch (const std::exception& error) {
    Log::Error(error.what());
    am_Stratum::Error("[SPM_Storage]<CompareLocalAndRemoteData>", error.what());
    throw;
  }
  // An empty date from the server means no change, so either end of the season can be moved alone.
  if (!server.seasonFinishDate.data.empty()) seasonFinishDate = server.seasonFinishDate;
  if (!server.seasonStartDate.data.empty()) seasonStartDate = server.seasonStartDate;
}

void SPM_Storage::AmendLists(const SPM_Storage& server) {
  for (SPM_RewardData& reward : rewards) {
    if (const auto* remote = FindById(server.rewards, reward.id)) reward = *remote;
  }
  // Levels carry no id and are matched by position, unlike the other lists. With 30 packaged
  // levels and 32 from the server, the first 30 are amended and the last two ignored.
  for (std::size_t index = 0; index < std::min(levels.size(), server.levels.size()); ++index) {
    const SPM_LevelData& remote = server.levels[index];
    if (remote.displayName.empty()) continue;  // A null in the server's list.
    levels[index].displayName = remote.displayName;
    levels[index].requiredProgress = remote.requiredProgress;
    // An empty reward list keeps the packaged rewards, while the required progress is taken over
    // even when it is 0.
    if (!remote.rewardsIds.empty()) levels[index].rewardsIds = remote.rewardsIds;
  }
  for (SPM_ChalengeData& chalenge : chalenges) {
    const auto* remote = FindById(server.chalenges, chalenge.id);
    if (!remote) continue;
    AmendSource(chalenge, *remote);
    chalenge.chalengeCompleteValue = remote->chalengeCompleteValue;
    chalenge.description = remote->description;
    chalenge.displayName = remote->displayName;
  }
  for (SPM_ProgressDisposeData& source : progressDisposes) {
    if (const auto* remote = FindById(server.progressDisposes, source.id)) AmendSource(source, *remote);
  }
}

}  // namespace zv
