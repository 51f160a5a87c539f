/*
 * Loads the leaderboard catalogue from its resource once, keeps it sorted in shared state, and
 * looks boards up by id; without the resource the list is empty.
 */
#include "backend/social/board_catalogue.hpp"

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"

namespace zv {

ZV_DESCRIBE(LeaderboardInfo, BaseItem) {
  ZV_FIELDS(key);
}

ZV_DESCRIBE(SocialDataBase) {
  ZV_FIELDS(items);
}

namespace {

/// The catalogue, loaded and sorted on first use.
struct LoadedBoards {
  LoadedBoards() {
    if (const auto catalogue = Resources::LoadCopy<SocialDataBase>("SocialDataBase"))
      items = catalogue->items;
    // Boards with equal sortID keep the asset's order, which also decides which one Find returns
    // when they share an id.
    std::ranges::stable_sort(items, {}, &LeaderboardInfo::sortID);
  }

  std::vector<LeaderboardInfo> items;
};

}  // namespace

const std::vector<LeaderboardInfo>& SocialDataBase::Items() {
  return state<LoadedBoards>().items;
}

const LeaderboardInfo* SocialDataBase::Find(std::string_view id) {
  const auto found = std::ranges::find(Items(), id, &LeaderboardInfo::id);
  return found == Items().end() ? nullptr : &*found;
}

}  // namespace zv
