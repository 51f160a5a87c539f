#pragma once

#include "economy/ads/ads_main.hpp"
#include "economy/shop/discounts.hpp"
#include "economy/shop/marketplace.hpp"

namespace zv {

/// The kinds of thing that the pacing shows: ad-paid offers, interstitials and real-money offers.
enum class AddType { Rewarded, Intersistal, Native };

/// Counts the deaths of a run, and every so many shows an offer or an interstitial.
class InGameAdsController : public Component, public IMarketplaceCalbacks {
 public:
  /// How many of each kind have been shown. It is stored as "ShownAdsInfo".
  struct ShownCounts {
    int Intersistal = 0;
    int Rewarded = 0;
    int Native = 0;
  };

  std::vector<Ref<DiscountUI>> discounts;  ///< Started once enough has been shown.
  std::vector<Ref<Text>> nextAdInfo;
  Event<> NoAttemptsEvent;
  Event<> NewAttemptsEvent;
  ShownCounts shownAdds;

  static InGameAdsController* Instance();
  /// Deaths since the last advertisement.
  static int DeathsCount();
  /// The remote setting: deaths between advertisements. At 0 or below there are none.
  static int Threshold();
  /// Does nothing in a scene without the controller.
  static void UpdateDeath(int count);

  // Each gives true when it showed something, and only then runs `del`: after opening an offer, or when the
  // interstitial is over. On false the caller goes on by itself.
  bool ShowInterstitialIfNeeded(const AdsMain::OnIntClosed& del);
  bool TryShowIntersistal(const AdsMain::OnIntClosed& del);
  /// Runs `action` once: at once, or after what is due has been shown. Bind it to whatever it uses.
  static void AfterAdIfDue(const AdsMain::OnIntClosed& action);

  int TotalAds() const;

  void RegisterListener() { MarketplaceMain::RegisterListener(this); }
  void PurchaseDone(const MarketItem&) override {}

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  std::optional<AddType> ShowSomething(const AdsMain::OnIntClosed& onInterstitialClosed);
  void ShowAttemptsLeft(int attempts) const;
  void AddShown(AddType type);
  void StoreCounts() const;
  void CheckShownAddAmmount() const;
};

}  // namespace zv
