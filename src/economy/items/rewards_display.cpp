/*
 * Turns reward entries into tiles without granting them, replacing the earlier list on each
 * update.
 */
#include "economy/items/rewards_display.hpp"

#include "economy/items/app_root.hpp"
#include "engine/core/describe.hpp"

namespace zv {

ZV_DESCRIBE(RewardsDisplay, SectionFilterManager) {}

void RewardsDisplay::UpdateDisplay(const std::vector<RewardInfo>& rewards) {
  tempRewards.clear();
  for (const RewardInfo& entry : rewards) {
    if (auto reward = MainVrelManager::RewardParse(entry, false)) tempRewards.push_back(std::move(reward));
  }
  // The base version is named outright because this class overrides OnFirstRun with an empty body.
  SectionFilterManager::OnFirstRun();
}

}  // namespace zv
