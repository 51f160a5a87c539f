#pragma once

#include "foundation/assets/section_item.hpp"

namespace zv {

/// A reward as data names it: so many of a catalogue item, or with the id "rank" the experience reached.
struct RewardInfo {
  std::string itemId;
  int ammount = 0;
  bool firstFinish = false;  ///< Only the first finish of a map earns it.
};

/// A reward as a tile shows it: the amount is in its name, and a pile of coins grows with it.
struct RewardContainer : SectionItem {
  RewardContainer(const SectionItem& item, int ammount);
  /// The experience entry, under the icon of its rank.
  RewardContainer(int experience, int rank);
};

}  // namespace zv
