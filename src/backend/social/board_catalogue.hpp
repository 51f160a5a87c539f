#pragma once

#include "foundation/assets/section_item.hpp"

namespace zv {

/// One leaderboard: its `id` is the map's, its `displayName` the board's title.
struct LeaderboardInfo : BaseItem {
  std::string key;  ///< What the server calls the board.
};

/// The catalogue of leaderboards.
struct SocialDataBase {
  /// In order of `sortID`.
  static const std::vector<LeaderboardInfo>& Items();
  /// The first board of that map; null when it has none.
  static const LeaderboardInfo* Find(std::string_view id);

  std::vector<LeaderboardInfo> items;
};

}  // namespace zv
