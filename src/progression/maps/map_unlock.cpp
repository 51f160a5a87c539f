/*
 * Buys a closed map with soft currency and, if that purchase fails, offers a pack of coins. Buying
 * the pack doesn't buy the map: the caller hears of it through onFailed and can then try again.
 */
#include "economy/shop/shop_window.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {

void MapsManager::TryUnlockMap(const MapRecord& map, MarketplaceDelegate onSuccess,
                               MarketplaceDelegate onFailed) {
  MarketItem offer;
  offer.id = map->id;
  offer.itemId = map->itemId;
  offer.action = map->action;
  offer.costType = CostType::soft;
  offer.cost = map->OpenCost;
  // The failure handler holds copies of the offer and the callback, so it doesn't depend on this
  // call's locals.
  MarketplaceMain::TryBuyItem(offer, std::move(onSuccess), [offer, onFailed](const MarketItem&) {
    const Offer coins = MarketplaceMain::GenerateSuitableProduct(offer);
    MarketplaceUI* shop = MarketplaceUI::Instance();
    // With no suitable pack or no shop, the attempt ends silently.
    if (!coins || !shop) return;
    const auto bought = [offer, onFailed](const MarketItem&) {
      if (onFailed) onFailed(offer);
    };
    shop->TryBuyItem(*coins, bought, nullptr,
                     {std::any(coins->ShownItem()), std::string("Not enough money!")});
  });
}

}  // namespace zv
