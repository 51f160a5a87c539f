/*
 * Supplies the game's own offers: it keeps their list and pacing numbers, picks one, and opens it
 * in the shop's pop-up. NativeAdsStorage holds the data, whose numbers and some offer fields a
 * remote copy can replace. NativeAds chooses from that list, by item or by a draw among payment
 * types, and ShowAdd turns the chosen AddInfo into a MarketItem for the shop. Offers are handed
 * out as pointers into the stored list, so they are valid only as long as that list keeps its
 * elements.
 */
#include "economy/ads/native_ads.hpp"

#include "economy/items/inventory.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/core/describe.hpp"
#include "foundation/log/analytics.hpp"

namespace zv {

ZV_DESCRIBE(AddInfo, SectionItemBaseSimple) {
  ZV_FIELDS(action, buyButtonDescription, probability, costType, checkExisting, info, _description);
}

ZV_DESCRIBE(NativeAdsStorage, SortedScriptable) {
  ZV_FIELDS(deathsForAd, adsAmmountBeforeDiscount, intersistalsAmmount, intersistalAlternation,
            rewardedAmmount, rewardedAlternation, adsAmmountRefreshTime, ads);
}

MarketItem AddInfo::GenerateProduct() const {
  // With `info` as "pack_a;-20%", the product gets the id "pack_a" and the discountInfo "-20%".
  // With "pack_a" alone, discountInfo keeps its default, and pieces after the second are ignored.
  const auto pieces = Split(info, ';');
  MarketItem product;
  product.id = pieces.front();
  product.itemId = itemId;
  product.action = action;
  product.costType = costType;
  product._description = _description;
  if (pieces.size() > 1) product.discountInfo = pieces[1];
  if (!buyButtonDescription.empty()) product.buyButtonDescription = buyButtonDescription;
  return product;
}

void NativeAdsStorage::CompareLocalAndRemoteData(const SortedScriptable& remote) try {
  // The cast comes first: for an asset of another type it throws std::bad_cast, which the handler
  // below logs, and no field has changed by then.
  const auto& theirs = dynamic_cast<const NativeAdsStorage&>(remote);
  deathsForAd = theirs.deathsForAd;
  adsAmmountBeforeDiscount = theirs.adsAmmountBeforeDiscount;
  intersistalsAmmount = theirs.intersistalsAmmount;
  intersistalAlternation = theirs.intersistalAlternation;
  rewardedAmmount = theirs.rewardedAmmount;
  rewardedAlternation = theirs.rewardedAlternation;
  adsAmmountRefreshTime = theirs.adsAmmountRefreshTime;
  // Remote data tunes the offers that exist locally and neither adds nor removes any. An offer
  // without a remote match keeps its values, and `costType`, `checkExisting` and `info` stay local
  // even for a match. Writing in place also keeps pointers from GetAd and GenerateAdd valid.
  for (AddInfo& offer : ads) {
    const auto match = std::ranges::find(theirs.ads, offer.id, &AddInfo::id);
    if (match == theirs.ads.end()) continue;
    offer.action = match->action;
    offer.buyButtonDescription = match->buyButtonDescription;
    offer.probability = match->probability;
  }
} catch (const std::exception& error) {
  Log::Error(error.what());
  am_Stratum::Error("[NativeAdsStorage]<CompareLocalAndRemoteData>", error.what());
}

// The fallback object lets the static getters read through the reference without a null check.
NativeAdsStorage& NativeAdsStorage::Storage() {
  auto* storage = GetStorage<NativeAdsStorage>("NativeAdsStorage");
  return storage ? *storage : state<NativeAdsStorage>();
}

const AddInfo* NativeAdsStorage::GetAd(std::string_view id) {
  const auto found = std::ranges::find(Ads(), id, &AddInfo::id);
  return found == Ads().end() ? nullptr : &*found;
}

// List order decides when several active offers sell the same item.
const AddInfo* NativeAds::GenerateAdd(std::string_view itemId) {
  for (const AddInfo& offer : NativeAdsStorage::Ads()) {
    if (offer.active() && offer.itemId == itemId) return &offer;
  }
  return nullptr;
}

const AddInfo* NativeAds::GenerateAdd(const std::vector<CostType>& costTypes) {
  const auto& offers = NativeAdsStorage::Ads();
  // An offer takes part if its payment type is listed and the player doesn't already own its item;
  // with `checkExisting` off, ownership doesn't matter. An empty `costTypes` matches nothing. The
  // negative index for "none" has to be caught before it is used on the list.
  const int index = RndManager::GenerateIndex(offers, [&](const AddInfo& offer) {
    return std::ranges::count(costTypes, offer.costType) > 0 &&
           !(offer.checkExisting && CustomizationMain::ItemExist(offer.itemId));
  });
  return index < 0 ? nullptr : &offers[index];
}

// True means that an offer was found and handed to the shop, not that the player bought it.
bool NativeAds::TryShow(const std::vector<CostType>& costTypes, float timer) {
  const AddInfo* offer = GenerateAdd(costTypes);
  if (offer) ShowAdd(*offer, timer);
  return offer != nullptr;
}

void NativeAds::ShowAdd(const AddInfo& baseInfo, float timer, std::function<void(bool)> purchaseDone) {
  // The handlers copy `purchaseDone`, since the purchase may end after this call has returned.
  // Each reports to the shop before it tells the caller, and `purchaseDone` may be empty.
  const auto onSuccess = [purchaseDone](const MarketItem& product) {
    MarketplaceUI::ReportSuccess(product);
    if (purchaseDone) purchaseDone(true);
  };
  const auto onFailed = [purchaseDone](const MarketItem& product) {
    MarketplaceUI::ReportFailure(product);
    if (purchaseDone) purchaseDone(false);
  };
  ZVMarketplaceUI::GenerateMarketDisplay(baseInfo.GenerateProduct(), timer, onSuccess, onFailed);
}

}  // namespace zv
