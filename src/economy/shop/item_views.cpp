/*
 * Draws offers, the contents of cases and rarity colours on the shop's tiles and pop-ups. A shop
 * tile lets its base class draw the offer, then adds rarity, stock and ownership, and it listens
 * to the marketplace so that a completed purchase draws it again. The pop-up for cases and packs
 * copies a template tile for the drops it is given. Both kinds of tile leave the colouring to a
 * shared tint, which looks the item up in the catalogue by id.
 */
#include "economy/shop/item_views.hpp"

#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/drops.hpp"
#include "engine/core/describe.hpp"
#include "engine/ui/layouts.hpp"

namespace zv {
namespace {

constexpr std::array kRarityNames{"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "VIP"};

/// Only what can be worn or held is collected by rarity.
std::string RarityWords(const SectionItem& item) {
  const bool wearable = std::ranges::count(CustomizationMain::WeaponTypes, item.typeInfo) > 0 ||
                        std::ranges::count(CustomizationMain::SkinType, item.typeInfo) > 0;
  // The clamp keeps the index inside the table, so a rarity of -1 reads COMMON. Other items give
  // an empty text, which clears what a reused label showed before.
  return wearable ? kRarityNames[std::clamp(item.rarity, 0, TotalItemsStorage::MaxRarity)] : "";
}

Color RarityColor(const SectionItem& item) {
  const bool golden = item.typeInfo == SectionItemType::currency;
  return TotalItemsStorage::RarityColor(golden ? TotalItemsStorage::MaxRarity : item.rarity);
}

std::string StockWords(const MarketItem& offer) {
  if (offer.typeInfo() == SectionItemType::currency) return {};
  // Asked before the count, so a running rental reads "Rented" even when the player has permanent
  // copies too.
  if (CustomizationMain::ItemExist(offer.itemId + std::string(kTemporarySuffix))) return "Rented";
  const int count = CustomizationMain::ItemCount(offer.itemId);
  return count > 0 ? "You have " + std::to_string(count) : "";
}

}  // namespace

void RarityTint::ShowRarity(const std::string& itemId) const {
  const auto item = TotalItemsStorage::GetItem(itemId);
  if (!item) return;
  const Color color = RarityColor(*item);
  for (const auto& target : targets) target->color = {color.r, color.g, color.b, target->color.a};
  if (label) label->text = RarityWords(*item);
}

void ShopTile::GenerateUI(const ListItem& info) {
  // Has to run first: it fills productInfo, or throws, and sets the button by the price. The code
  // below can therefore only switch the button off.
  MarketItemUI::GenerateUI(info);
  const MarketItem& offer = *productInfo;
  const bool owned = Contains(offer.action, "if_not_exist") && CustomizationMain::ItemExist(offer.itemId);
  if (owned && button) button->interactable = false;
  if (rarity) rarity->ShowRarity(offer.itemId);
  if (stock) stock->text = owned ? "" : StockWords(offer);
  onOwned.Invoke(owned);
  onAdOffer.Invoke(offer.costType == CostType::ad);
}

void ShopTile::OnEnable() {
  MarketplaceMain::RegisterListener(this);
  ShowAgain();
}

void ShopTile::OnLateFrame() {
  // At 0 the description is left alone. With describedFrom 300, a cell 299 high hides it and one
  // 300 high shows it; a parent without a grid hides it too.
  if (describedFrom <= 0 || !object->Parent()) return;
  const GridLayout* shelf = object->Parent()->Get<GridLayout>();
  descriptionField->object->SetActive(shelf && shelf->cell.y >= describedFrom);
}

void ShopTile::ShowAgain() {
  if (productInfo) GenerateUI(productInfo);
}

void ContentTile::GenerateUI(const ListItem& info) {
  SectionBlock::GenerateUI(info);
  rarity->ShowRarity(SectionItemInfo->id);
}

void CaseInfoPopUp::UpdateFunctionality(const Args& infos) {
  if (infos.empty()) return;
  bool currencyShown = false;
  for (const DropContainer& drop : std::any_cast<const std::vector<DropContainer>&>(infos[0])) {
    if (!drop.BaseItem()) continue;
    // The exchange runs for currency alone and returns the old flag, so the first currency drop
    // passes and later ones are skipped: 100 coins, 200 coins and a weapon make two tiles.
    if (drop.typeInfo() == SectionItemType::currency && std::exchange(currencyShown, true)) continue;
    Object* tile = Instantiate(caseBlockTemplate, content);
    Ref<SectionBlock>(tile->Get<SectionBlock>())->GenerateUI(drop.BaseItem());
    tile->SetActive(true);
  }
}

ZV_DESCRIBE(RarityTint, Component) {
  ZV_FIELDS(targets, label);
  ZV_OPERATIONS(ShowRarity);
}

ZV_DESCRIBE(ShopTile, MarketItemUI) {
  ZV_FIELDS(rarity, onOwned, onAdOffer, stock, describedFrom);
}

ZV_DESCRIBE(ContentTile, SectionBlock) {
  ZV_FIELDS(rarity);
}

ZV_DESCRIBE(CaseInfoPopUp, InfoPopUP) {
  ZV_FIELDS(caseBlockTemplate, content);
}

}  // namespace zv
