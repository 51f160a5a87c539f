#pragma once

#include "foundation/ui/section_list.hpp"

namespace zv {

/// One board of the list of boards in the leaderboard pop-up.
class LBSelectBlock : public SectionBlock {
 public:
  std::string localLbId;

  void GenerateUI(const ListItem& info) override;
  /// Shows this board in the pop-up.
  void SelectThis() const;
};

/// The list of boards in the leaderboard pop-up. Without tabs it lists them all.
class LeaderboardsList : public SectionFilterManager {
 public:
  static constexpr const char* kAllBoards = "all";

  void OnFirstRun() override;
  /// The active boards of the section, in the catalogue's order.
  ListItems GetSectionItems(const std::string& sectionID) override;
};

}  // namespace zv
