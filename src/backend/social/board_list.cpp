/*
 * Fills the pop-up's list with the active boards and turns a choice there into a call that shows
 * that board.
 */
#include "backend/social/board_list.hpp"

#include "backend/social/leaderboard_window.hpp"
#include "engine/core/describe.hpp"

namespace zv {

void LBSelectBlock::GenerateUI(const ListItem& info) {
  SectionBlock::GenerateUI(info);
  // The cast relies on the entries being the LeaderboardInfo copies that GetSectionItems makes.
  localLbId = info.As<LeaderboardInfo>()->id;
}

void LBSelectBlock::SelectThis() const {
  LBPopUp::ShowLeaderboard(localLbId);
}

void LeaderboardsList::OnFirstRun() {
  if (sectionsFilters.empty()) {
    GenerateSection(kAllBoards);
  } else {
    SectionFilterManager::OnFirstRun();
  }
  // The sections have just been generated, so the pop-up gets another chance to select the shown
  // board, which it skips while entries are lacking.
  if (LBPopUp* popUp = LBPopUp::Instance()) popUp->UpdateLeaderboardsList();
}

ListItems LeaderboardsList::GetSectionItems(const std::string& sectionID) {
  ListItems items;
  for (const LeaderboardInfo& board : SocialDataBase::Items()) {
    if (board.active && (sectionID == kAllBoards || board.BelongsTo(sectionID)))
      items.push_back(std::make_shared<LeaderboardInfo>(board));
  }
  return items;
}

ZV_DESCRIBE(LBSelectBlock, SectionBlock) {
  ZV_FIELDS(localLbId);
  ZV_OPERATIONS(SelectThis);
}

ZV_DESCRIBE(LeaderboardsList, SectionFilterManager) {}

}  // namespace zv
