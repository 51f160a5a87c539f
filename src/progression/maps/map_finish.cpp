/*
 * Turns a finished run into its results: a reported record, one more experience point, the granted
 * rewards and the map that comes next. CalculateMapFinish drives this and returns what the finish
 * screen needs, while GenerateNextMap stands apart and only reads the catalogue.
 */
#include "backend/social/social_api.hpp"
#include "economy/items/app_root.hpp"
#include "gameplay/player/run_analytics.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/rank/ranks.hpp"

namespace zv {

MapsManager::MapFinishInfo MapsManager::CalculateMapFinish(const std::string& id, float time) {
  // Read before the new time is reported, so that the run is compared with the earlier best.
  const float old = GetMapBestTime(id);
  LogRunEvent("Finish", id);
  MapFinishInfo finish{.firstFinish = old == 0};
  const bool record = finish.firstFinish || old > time;
  if (finish.firstFinish) LogRunEvent("First finish", id);
  if (record) {
    // The boards hold whole milliseconds, and the cast drops the rest: 12.3456 s is sent as 12345.
    SocialApiMain::ReportScore(id, static_cast<std::int64_t>(time * 1000));
  } else {
    SocialApiMain::SendUnsentScores();
  }

  // The new total is worked out before it is stored, because the reward list carries it: from 41,
  // the last reward is "rank" with 42.
  const int exp = RanksManager::CurrentExp() + 1;
  finish.rewards = CalculateMapRewards(id, finish.firstFinish, exp);
  finish.bestTime = MapBestTimeFormated(record ? static_cast<float>(Round(time, 2)) : old);
  RanksManager::StoreExp(exp);
  for (const RewardInfo& reward : finish.rewards) MainVrelManager::RewardParse(reward, true);
  return finish;
}

std::vector<RewardInfo> MapsManager::CalculateMapRewards(const std::string& id, bool firstFinish,
                                                         int nextExp) {
  std::vector<RewardInfo> rewards;
  if (const MapRecord map = MapsList::GetMap(id)) rewards = map->FinishReward;
  // A first finish keeps only the rewards marked for it, and a later finish only the unmarked
  // ones.
  std::erase_if(rewards, [&](const RewardInfo& reward) { return reward.firstFinish != firstFinish; });
  // Added after the filter, which would otherwise judge this entry and the rank by their own
  // firstFinish flag.
  if (const MapRecord opened = GetPotentionalMapToOpen(id)) rewards.push_back({opened->itemId, 0});
  rewards.push_back({"rank", nextExp});
  return rewards;
}

MapRecord MapsManager::GenerateNextMap(const std::string& id, NextMapGenerateType type) {
  const MapRecord current = MapsList::GetMap(id);
  if (!current) return nullptr;
  std::vector<MapRecord> candidates = MapsList::Maps();
  std::erase_if(candidates, [&](const MapRecord& map) {
    return type != NextMapGenerateType::All &&
           !SectionsEquiavalent(*current, *map, type == NextMapGenerateType::OnlySameSection);
  });
  // Takes the first match in list order, so "next" relies on the maps being sorted by sortID. Past
  // the last one, the choice starts over at the head of the candidates.
  for (const MapRecord& map : candidates) {
    if (map->active() && map->sortID > current->sortID) return map;
  }
  return candidates.empty() ? nullptr : candidates.front();
}

}  // namespace zv
