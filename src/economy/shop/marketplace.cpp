/*
 * Carries a purchase from the request to its outcome. TryBuyItem stores the buyer's two callbacks,
 * asks whether the offer can be sold at all, and then goes by cost type to the store, to a
 * rewarded advertisement or to the player's balance. The outcome arrives in PurchaseDone or
 * PurchaseFailed, for the store and advertisements possibly much later, and these read the
 * callbacks from shared state, which has room for one pair. The rest finds a currency pack for a
 * player who is short of money and writes the analytics events.
 */
#include "economy/shop/marketplace.hpp"

#include "economy/ads/ads_main.hpp"
#include "economy/items/app_root.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "platform/store/store.hpp"

namespace zv {
namespace {

/// The listeners, and the callbacks of the purchase that was started last.
struct ShopState {
  ListenerList<IMarketplaceCalbacks> listeners;
  MarketplaceDelegate OnSuccess;
  MarketplaceDelegate OnFailed;
};

std::string_view HeaderOf(const MarketItem& item) {
  return item.costType == CostType::real ? MarketplaceMain::kInappPurchases : MarketplaceMain::kShopPurchases;
}

/// By value, because a callback may start the next purchase and so replace itself.
void Tell(MarketplaceDelegate buyer, const MarketItem& item) {
  // Callers may pass nullptr for an outcome that they don't care about.
  if (buyer) buyer(item);
}

/// The store sets its own prices, and an advertisement costs only the time to watch it.
bool PaysFromBalance(const MarketItem& item) {
  return item.costType != CostType::real && item.costType != CostType::ad;
}

int WholeCost(const MarketItem& item) {
  // Drops the fraction, so a price of 9.9 takes 9.
  return RoundToInt(std::trunc(item.CalculatedCost()));
}

MarketplaceDelegate ThenDestroy(MarketplaceDelegate callback, Ref<Object> panel) {
  // The panel goes after the buyer has been told. It is checked first because it may be gone by
  // then.
  return [callback = std::move(callback), panel](const MarketItem& item) {
    Tell(callback, item);
    if (panel) panel->Destroy();
  };
}

void PayThroughStore(const MarketItem& item) {
  if (Object* panel = UIPanelLoader::Load("LoadingPanel")) {
    // Both stored callbacks are wrapped, so the panel closes on either outcome. This relies on
    // TryBuyItem having stored them before it comes here.
    auto& shop = state<ShopState>();
    shop.OnSuccess = ThenDestroy(shop.OnSuccess, panel);
    shop.OnFailed = ThenDestroy(shop.OnFailed, panel);
  }
  // Sold under the calculated id, which is another product while a discount is active. The offer
  // is captured by value because the answer can come after the caller's copy is gone.
  service<Store>().Pay(item.CalculatedId(), item.displayName(), [item](const Store::Outcome& outcome) {
    if (outcome.paid) return MarketplaceMain::PurchaseDone(item);
    MarketplaceMain::PurchaseFailed(item, outcome.reason);
  });
}

void PayByWatching(const MarketItem& item) {
  AdsMain::ShowRewarded([item](bool watched) {
    if (watched) MarketplaceMain::PurchaseDone(item);
  });
}

}  // namespace

void MarketplaceMain::TryBuyItem(const Offer& item, MarketplaceDelegate onSuccess,
                                 MarketplaceDelegate onFailed) {
  if (item) return TryBuyItem(*item, std::move(onSuccess), std::move(onFailed));
  state<ShopState>().OnSuccess = std::move(onSuccess);
  state<ShopState>().OnFailed = std::move(onFailed);
}

void MarketplaceMain::TryBuyItem(const MarketItem& item, MarketplaceDelegate onSuccess,
                                 MarketplaceDelegate onFailed) {
  // The caller's offer may belong to a callback that is replaced here, or to a tile that a listener refills.
  const MarketItem offer = item;
  // With a null offer the other overload does nothing but store the callbacks. They must be in
  // place before the lines below, which can report an outcome at once.
  TryBuyItem(Offer(), std::move(onSuccess), std::move(onFailed));
  if (offer.costType != CostType::ad) Logging("TryBuyItem", offer.id, {}, HeaderOf(offer));
  if (const auto obstacle = WhyRefused(offer)) return PurchaseFailed(offer, obstacle);

  if (offer.costType == CostType::real) return PayThroughStore(offer);
  if (offer.costType == CostType::ad) return PayByWatching(offer);
  if (TrySpendCurrency(offer)) return PurchaseDone(offer);
  PurchaseFailed(offer, std::nullopt);
}

void MarketplaceMain::RegisterListener(IMarketplaceCalbacks* listener) {
  state<ShopState>().listeners.Add(listener);
}

std::optional<std::string> MarketplaceMain::WhyRefused(const MarketItem& item) {
  // A balance would grow by a price below nothing; only a server's copy of the offers can hold one.
  if (PaysFromBalance(item) && item.cost < 0) return std::string(kNotAvailable);
  return MainVrelManager::WhyNotGrantable(item);
}

bool MarketplaceMain::TrySpendCurrency(const MarketItem& item) {
  // Nothing is taken when this returns false. On true the price is already gone, so the caller has
  // to follow with PurchaseDone, which leads to the grant.
  if (item.CalculatedCost() > static_cast<float>(CurrencyMain::GetCurrency(item.costType))) {
    Logging("NotEnoughtMoney", item.id, {}, kShopPurchases);
    return false;
  }
  CurrencyMain::UpdateCurrency(item.costType, CurrencyUpdateType::Add, -WholeCost(item),
                               SavePriority::NotImportant);
  return true;
}

void MarketplaceMain::PurchaseDone(const MarketItem& item) {
  auto& shop = state<ShopState>();
  // The listeners come before the buyer, so a success callback finds the item already granted.
  shop.listeners.ForEach([&](IMarketplaceCalbacks& listener) { listener.PurchaseDone(item); });
  Logging("PurchaseDone", item.id, {}, HeaderOf(item));
  Tell(shop.OnSuccess, item);
  CurrencyMain::SetDirty(true);
}

void MarketplaceMain::PurchaseFailed(const MarketItem& item, const std::optional<std::string>& reason) {
  Tell(state<ShopState>().OnFailed, item);
  // A failed store payment is explained here. For other offers the reason goes to the log alone,
  // and it is up to the buyer's callback to show something.
  if (item.costType == CostType::real) ShowError(reason.value_or("Unknown reason"));
  Logging("PurchaseFailed", item.id, reason.value_or(""), HeaderOf(item));
}

void MarketplaceMain::ShowError(const std::string& reason) {
  const MessageButton close{.name = "Close", .isCloseButton = true};
  MessageManager::GenerateMessage(
      "Purchase Error", reason, {close}, [] {}, 0, "ErrorPopUp");
}

Offer MarketplaceMain::GenerateSuitableProduct(const MarketItem& neededItem) {
  // What is missing, not the whole price: 500 with a balance of 120 asks for a pack of at least
  // 380.
  const int needValue = WholeCost(neededItem) - CurrencyMain::GetCurrency(neededItem.costType);
  Offer pack = GenerateSuitableProduct(needValue, neededItem.costType);
  Logging(pack ? "ProseedToInapp" : "ProseedToInappFailed", neededItem.id, pack ? pack->id : "",
          kShopPurchases);
  return pack;
}

Offer MarketplaceMain::GenerateSuitableProduct(int needValue, CostType currencyType) {
  return GenerateSuitableProduct(needValue, EnumName(currencyType));
}

// Takes the first sufficient pack in list order, not the closest: for 380, the amounts 100, 1000,
// 500 give 1000, while 100, 250 give 250. The id is matched as a part of the offer's itemId.
Offer MarketplaceMain::GenerateSuitableProduct(int needValue, std::string_view itemId) {
  Offer largest;
  int largestAmount = 0;
  for (const auto& offer : MarketplaceItems::Items()) {
    if (!offer->active() || !Contains(offer->itemId, itemId)) continue;
    const auto pieces = offer->Action(false);
    // The amount is the second piece of the offer's action. Offers without a readable number there
    // are passed over.
    const auto amount = pieces.size() > 1 ? ParseInt(pieces[1]) : std::nullopt;
    if (!amount) continue;
    if (*amount >= needValue) return offer;
    // The first readable pack is kept whatever its amount, and of two equal ones the earlier
    // stays.
    if (largest && *amount <= largestAmount) continue;
    largest = offer;
    largestAmount = *amount;
  }
  return largest;
}

void MarketplaceMain::Logging(const std::string& action, const std::string& info, const std::string& moreInfo,
                              std::string_view header) {
  // The brackets stay when there is nothing more to say: "case" alone is logged as "case ()".
  am_Stratum::Event(std::string(header), action, info + " (" + moreInfo + ")");
}

}  // namespace zv
