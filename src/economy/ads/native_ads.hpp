#pragma once

#include "economy/shop/offers.hpp"
#include "foundation/util/weighted_random.hpp"

namespace zv {

/// An offer of the game's own, shown in place of an advertisement.
struct AddInfo : SectionItemBaseSimple, IRandomized {
  std::string action;
  std::string buyButtonDescription;
  int probability = 0;
  CostType costType = CostType::real;
  bool checkExisting = true;  ///< It is not drawn for a player who owns the item.
  std::string info;           ///< The id of the shop's offer, and perhaps ";" and its `discountInfo`.
  std::string _description;

  int Probability() const override { return probability; }
  MarketItem GenerateProduct() const;
};

/// The data asset "NativeAdsStorage": the in-game offers, and the numbers that pace them.
class NativeAdsStorage : public SortedScriptable {
 public:
  int deathsForAd = 0;               ///< The player's own count of deaths starts again here.
  int adsAmmountBeforeDiscount = 0;  ///< From this many shown, the discount badges start.
  int intersistalsAmmount = 0;
  int intersistalAlternation = 0;  ///< Offers are tried when the total shown is a multiple of this.
  int rewardedAmmount = 0;         ///< The most ad-paid offers in one period.
  int rewardedAlternation = 0;     ///< Ad-paid offers are tried when the total is a multiple of this.
  RefreshDateTime adsAmmountRefreshTime;
  std::vector<AddInfo> ads;

  void CompareLocalAndRemoteData(const SortedScriptable& remote) override;

  /// An asset without offers when the package has none.
  static NativeAdsStorage& Storage();
  static const std::vector<AddInfo>& Ads() { return Storage().ads; }
  static int DeathsForAd() { return Storage().deathsForAd; }
  static int AdsAmmountBeforeDiscount() { return Storage().adsAmmountBeforeDiscount; }
  static int IntersistalsAmmount() { return Storage().intersistalsAmmount; }
  static int IntersistalAlternation() { return Storage().intersistalAlternation; }
  static int RewardedAmmount() { return Storage().rewardedAmmount; }
  static int RewardedAlternation() { return Storage().rewardedAlternation; }
  static RefreshDateTime& AdsAmmountRefreshTime() { return Storage().adsAmmountRefreshTime; }
  static const AddInfo* GetAd(std::string_view id);
};

/// Picks in-game offers, and opens them in the shop's buy pop-up.
class NativeAds {
 public:
  /// The first offer of an active item, or null.
  static const AddInfo* GenerateAdd(std::string_view itemId);
  /// A weighted draw among the offers that are paid in one of these ways; null when none qualifies.
  static const AddInfo* GenerateAdd(const std::vector<CostType>& costTypes);
  /// `timer` is the seconds before the pop-up can be closed.
  static bool TryShow(const std::vector<CostType>& costTypes, float timer);
  static void ShowAdd(const AddInfo& baseInfo, float timer, std::function<void(bool)> purchaseDone = {});
};

}  // namespace zv
