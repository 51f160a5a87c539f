/*
 * Builds the tile entries for rewards, one form for catalogue items and one for experience.
 */
#include "economy/items/rewards.hpp"

#include "engine/core/describe.hpp"

namespace zv {
namespace {

const char* CoinIcon(int ammount) {
  // Tested from the largest pile down: 250 fails the first test and gets "v_coins_huge".
  if (ammount >= 300) return "v_coins_max";
  if (ammount >= 200) return "v_coins_huge";
  return ammount >= 100 ? "v_coins_big" : "v_coins_medium";
}

}  // namespace

RewardContainer::RewardContainer(const SectionItem& item, int ammount) {
  const bool coins = Contains(item.id, "soft");
  id = item.id;
  belongedSection = {"all"};
  iconGenerateType = item.iconGenerateType;
  iconType = item.iconType;
  iconName = coins ? CoinIcon(ammount) : item.iconName;
  displayName = item.displayName;
  // Coins carry a number even for one, other items from two up. 250 of an item named Coins reads
  // "250 Coins"; a coin amount of 0 or less reads as 1.
  if (coins || ammount > 1) displayName.insert(0, std::to_string(std::max(ammount, 1)) + " ");
}

RewardContainer::RewardContainer(int experience, int rank) {
  id = "exp";
  belongedSection = {"all"};
  iconGenerateType = IconGenerateType::fromAtlas;
  iconType = IconType::Ranks;
  iconName = "rangs_" + std::to_string(rank);
  displayName = std::to_string(experience);
}

ZV_DESCRIBE(RewardInfo) {
  ZV_FIELDS(itemId, ammount, firstFinish);
}

}  // namespace zv
