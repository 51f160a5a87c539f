/*
 * Shows one offer and starts its purchase. The offer comes from a list through GenerateUI, or the
 * view looks it up itself by productAutoID when it starts. GenerateUI keeps the offer in
 * productInfo, which the purchase methods read later, so a view that has not been filled buys
 * nothing. The three ways to buy differ in whether a pop-up comes first and in who hears the
 * outcome.
 */
#include "economy/shop/offer_tiles.hpp"

#include "economy/items/inventory.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/core/describe.hpp"

namespace zv {
namespace {

const Align kMiddleRight{1, 0.5f};
const Align kMiddleCentre{0.5f, 0.5f};

}  // namespace

void MarketItemUI::OnStart() {
  if (!productAutoID.empty()) ShowProduct(productAutoID);
}

void MarketItemUI::ShowProduct(const std::string& id) {
  const Offer offer = MarketplaceItems::GetBaseProduct(id);
  if (!offer) return;
  productAutoID = id;
  GenerateUI(offer);
}

void MarketItemUI::GenerateUI(const ListItem& info) {
  productInfo = info.As<MarketItem>();
  // Thrown before anything is drawn, so the view never mixes a new offer with old texts. Overrides
  // can rely on productInfo once this method has returned.
  if (!productInfo || !productInfo->BaseItem()) ThrowNullRef(typeid(MarketItem*));
  SectionBlock::GenerateUI(productInfo->ShownItem());

  const std::string price = productInfo->CalculatedCostFormated();
  if (descriptionField) descriptionField->text = productInfo->description();
  // A real-money offer stays locked while the store has no price for it. The comparison is with
  // the price text, because the amount is then 0.
  if (button) button->interactable = price != kNoPrice;
  if (costField) costField->text = FormatComposite(costFormat, {price});
  if (discount) discount->Generate(productInfo, costField);
  if (currencyObject) ShowCurrency();
  RefreshExisting();
}

void MarketItemUI::ShowCurrency() const {
  const bool soft = productInfo->costType == CostType::soft;
  currencyObject->SetActive(soft);
  if (soft) currencyIcon->sprite = IconsLoader::GetIcon(IconType::MarketItem, "soft");
  // The old price follows the same alignment, so that both prices stay in line when a view is
  // reused for another currency.
  costField->align = soft ? kMiddleRight : kMiddleCentre;
  if (discount) discount->oldPrice->align = costField->align;
}

void MarketItemUI::RefreshExisting() const {
  if (!productAutoID.empty() && productInfo)
    ifExist.Invoke(CustomizationMain::ItemExist(productInfo->itemId));
}

void MarketItemUI::TryPurchase() const {
  const Ref<MarketplaceUI> window = MarketplaceUI::Instance();
  if (productInfo)
    window->TryBuyItem(*productInfo, MarketplaceUI::ReportSuccess, MarketplaceUI::ReportFailure);
}

void MarketItemUI::Purchase() const {
  // A null productInfo picks the overload for a null offer, which buys nothing.
  MarketplaceMain::TryBuyItem(productInfo, MarketplaceUI::ReportSuccess, MarketplaceUI::ReportFailure);
}

void MarketItemUI::ForcePurchase() const {
  // Bound to the view because the outcome may come after it is gone. A failure is not shown by the
  // view itself.
  MarketplaceMain::TryBuyItem(productInfo, Bind(this, [this](const MarketItem&) { RefreshExisting(); }),
                              nullptr);
}

ZV_DESCRIBE(MarketItemUI, SectionBlock) {
  ZV_FIELDS(descriptionField, costField, costFormat, discount, currencyObject, currencyIcon, button, ifExist,
            productAutoID);
  ZV_OPERATIONS(RefreshExisting, TryPurchase, Purchase, ForcePurchase);
}

}  // namespace zv
