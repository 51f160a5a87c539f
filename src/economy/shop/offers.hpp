#pragma once

#include "backend/clock/schedules.hpp"
#include "economy/shop/currencies.hpp"
#include "foundation/assets/item_reference.hpp"

namespace zv {

/// The price text of a real-money offer for which the store has no price.
inline constexpr std::string_view kNoPrice = "No connection";

/// An offer of the shop: a catalogue item, its price, and the action that grants it.
struct MarketItem : SectionItemBase {
  std::string _description;
  std::string _iconName;
  std::string buyButtonDescription = "Buy";
  CostType costType = CostType::soft;
  int cost = 0;  ///< Real-money offers are priced by the store.
  /// The reduced price; for real money, the id of the product that is sold instead.
  std::string discountInfo;
  double discountTime = 0;  ///< Hours from the discount's start. No limit at 0 or below.
  std::vector<MarketItem> itemVariations;

  std::string description() const override;
  std::string iconName() const override;
  /// A copy of the catalogue item with the offer's name and icon; null when the catalogue lacks it.
  std::shared_ptr<const SectionItem> ShownItem() const;

  bool DiscountActivated() const;
  /// True starts a timed discount, once for an offer on a device. False does nothing.
  void SetDiscountActivated(bool value) const;
  /// Hours until the discount ends; -1 when there is no countdown.
  double TimeLeft() const;

  float OriginalCost() const;
  float CalculatedCost() const;
  std::string OriginalCostFormated() const;
  std::string CalculatedCostFormated() const;
  /// The id under which it is sold now.
  std::string CalculatedId() const;
};

/// An offer that lists and tiles share.
using Offer = std::shared_ptr<const MarketItem>;

/// A rule by which a counted item is spent, and refilled with time.
struct DisposeItemEvent {
  std::string id;
  std::string itemId;
  CurrencyUpdateType updateType = CurrencyUpdateType::Replace;
  SavePriority savePriority = SavePriority::Important;
  bool checkItemsLeft = false;  ///< A refill goes up to `startValue` instead of adding it.
  int value = 0;                ///< The change that one spend makes.
  int startValue = 0;
  RefreshTimer refreshTimer;

  int ItemsLeft() const;
  bool Available() const;
  /// One spend.
  void Dispose() const;
  /// The refill, when one is due.
  void RefreshStartValue();
};

/// The data asset "MarketplaceItems": what the shop sells, and how consumables are spent.
class MarketplaceItems : public SortedScriptable {
 public:
  using OfferList = std::vector<std::shared_ptr<MarketItem>>;

  OfferList marketItems;
  std::vector<DisposeItemEvent> disposeItemEvents;

  void CompareLocalAndRemoteData(const SortedScriptable& remote) override;
  void Sort() override { SortItems(marketItems); }

  /// An empty shop when the package has none.
  static MarketplaceItems& Storage();
  static const OfferList& Items() { return Storage().marketItems; }
  static std::vector<DisposeItemEvent>& DisposeItemEvents() { return Storage().disposeItemEvents; }
  /// The ids of the catalogue's currency items.
  static const std::vector<std::string>& CurrencyItems();

  // Each gives the first match, or null.
  static Offer GetBaseProduct(std::string_view id);
  static Offer GetByItemId(std::string_view id);
  /// By the id under which it is sold now; with `recursive`, among the variations too.
  static Offer GetProduct(std::string_view id, bool recursive);
};

}  // namespace zv
