#pragma once

#include <algorithm>
#include <array>

namespace zv {

/// The experience at which each rank begins.
inline constexpr std::array rang_borders{0, 10, 40, 110, 220, 350, 500, 700, 900, 1200, 1600, 2500};

/// The rank of so much experience; -1 below the first border.
constexpr int RankOf(int experience) {
  return static_cast<int>(std::ranges::upper_bound(rang_borders, experience) - rang_borders.begin()) - 1;
}

}  // namespace zv
