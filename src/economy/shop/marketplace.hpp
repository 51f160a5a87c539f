#pragma once

#include <functional>

#include "economy/shop/offers.hpp"

namespace zv {

/// Hears how a purchase ended. That may be after a scene change: Bind it to whatever it uses.
using MarketplaceDelegate = std::function<void(const MarketItem&)>;

/// Hears of every completed purchase. Implementers derive from Tracked too.
class IMarketplaceCalbacks {
 public:
  virtual ~IMarketplaceCalbacks() = default;
  virtual void PurchaseDone(const MarketItem& item) = 0;
  /// For the listener's own use: the shop tells a failure to the buyer alone.
  virtual void PurchaseFailed(const MarketItem& /*item*/) {}
};

/// Every purchase goes through here: it takes the price and tells the listeners, of which one grants.
class MarketplaceMain {
 public:
  /// An offer that could not be granted fails before anything is taken. An ad that is not watched to its
  /// end has no outcome, and neither has a null offer.
  static void TryBuyItem(const MarketItem& item, MarketplaceDelegate onSuccess, MarketplaceDelegate onFailed);
  static void TryBuyItem(const Offer& item, MarketplaceDelegate onSuccess, MarketplaceDelegate onFailed);
  static void RegisterListener(IMarketplaceCalbacks* listener);

  /// Tells the listeners, then the buyer.
  static void PurchaseDone(const MarketItem& item);
  static void PurchaseFailed(const MarketItem& item, const std::optional<std::string>& reason);
  static bool TrySpendCurrency(const MarketItem& item);
  /// Words for the player when the offer is not sold at all, whatever the balance.
  static std::optional<std::string> WhyRefused(const MarketItem& item);
  /// Opens the pop-up "Purchase Error".
  static void ShowError(const std::string& reason);

  /// The pack that best covers what the player lacks; null when there is none.
  static Offer GenerateSuitableProduct(const MarketItem& neededItem);
  static Offer GenerateSuitableProduct(int needValue, CostType currencyType);
  /// The first pack that gives enough, or else the largest.
  static Offer GenerateSuitableProduct(int needValue, std::string_view itemId);

  /// One analytics event.
  static void Logging(const std::string& action, const std::string& info, const std::string& moreInfo,
                      std::string_view header);

  static constexpr std::string_view kShopPurchases = "Shop purchases";
  static constexpr std::string_view kInappPurchases = "Inapp purchases";
  static constexpr std::string_view kNotAvailable = "This offer is not available.";
};

}  // namespace zv
