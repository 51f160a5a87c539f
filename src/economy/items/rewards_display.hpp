#pragma once

#include "economy/items/rewards.hpp"
#include "foundation/ui/section_list.hpp"

namespace zv {

/// Shows rewards as a list of tiles. It grants nothing.
class RewardsDisplay : public SectionFilterManager {
 public:
  std::vector<std::shared_ptr<RewardContainer>> tempRewards;

  /// Entries that name no item are left out.
  void UpdateDisplay(const std::vector<RewardInfo>& rewards);

  /// Only UpdateDisplay builds the list.
  void OnFirstRun() override {}
  ListItems GetSectionItems(const std::string& /*sectionID*/) override { return ToListItems(tempRewards); }
};

}  // namespace zv
