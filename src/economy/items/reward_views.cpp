/*
 * Shows catalogue items by id, either in an icon view or as a reward in the pop-up. Grant and
 * Preview take the same path through Shown, and the flag they pass on to RewardParse decides
 * whether the player receives anything.
 */
#include "economy/items/reward_views.hpp"

#include "economy/items/app_root.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/core/describe.hpp"

namespace zv {

void ItemIconView::ShowItem(const std::string& itemId) {
  const auto item = TotalItemsStorage::GetItem(itemId);
  if (!item) return Log::Error("<ItemIconView> [ShowItem] No item " + itemId);
  GenerateUI(item);
}

namespace {

/// The catalogue item as the reward shows it: with the amount in its name, and a pile of coins to match.
std::optional<SectionItem> Shown(const std::string& itemId, int ammount, bool grant) {
  const auto item = TotalItemsStorage::GetItem(itemId);
  // RewardParse is asked only about an item that the catalogue knows. No item and no reward both
  // end in an empty result, which the callers log.
  const auto reward = item ? MainVrelManager::RewardParse({itemId, ammount}, grant) : nullptr;
  if (!reward) return std::nullopt;
  // Works on a copy, so the amount in the name does not end up in the catalogue's own item.
  SectionItem shown = *item;
  shown.displayName = reward->displayName;
  shown.iconName = reward->iconName;
  return shown;
}

}  // namespace

void RewardGranter::Grant(const std::string& itemId, int ammount) const {
  // The reward is given during this call, before the pop-up opens.
  const auto reward = Shown(itemId, ammount, true);
  if (!reward) return Log::Error("<RewardGranter> [Grant] No item " + itemId);
  ZVMarketplaceUI::ShowRewardPopUp(*reward, grantedText, reward->displayName, {}, true);
}

void RewardGranter::Preview(const std::string& itemId, int ammount) const {
  const auto reward = Shown(itemId, ammount, false);
  if (!reward) return Log::Error("<RewardGranter> [Preview] No item " + itemId);
  const MessageButton close{.name = "OK", .isCloseButton = true, .color = {0.3f, 0.36f, 0.5f, 1}};
  ZVMarketplaceUI::ShowRewardPopUp(*reward, previewText, reward->displayName, {close}, false);
}

ZV_DESCRIBE(ItemIconView, SectionBlock) {
  ZV_OPERATIONS(ShowItem);
}

ZV_DESCRIBE(RewardGranter, Component) {
  ZV_FIELDS(grantedText, previewText);
  ZV_OPERATIONS(Grant, Preview);
}

}  // namespace zv
