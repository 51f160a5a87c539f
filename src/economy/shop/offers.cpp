/*
 * Works out what an offer costs at this moment and finds offers by their ids. Prices come from the
 * store for real money and from the offer's own fields otherwise; an active discount replaces the
 * price, its text and, for real money, the product id. A timed discount is counted from a start in
 * the device's stored settings against the server's time, so prices can change between two calls
 * although nobody touched the offer. The list itself is a data asset, whose terms a remote copy
 * can overwrite in place.
 */
#include "economy/shop/offers.hpp"

#include "backend/clock/server_clock.hpp"
#include "economy/items/catalogue.hpp"
#include "engine/core/describe.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/util/json_manager.hpp"
#include "platform/store/store.hpp"

namespace zv {
namespace {

constexpr double kNoCountdown = -1;
constexpr double kSecondsInHour = 3600;

/// Stands in for a missing asset.
struct EmptyShop : MarketplaceItems {};

/// The currency items' ids, collected on first use.
struct CurrencyIds {
  CurrencyIds() {
    for (const auto& item : TotalItemsStorage::Items()) {
      if (item->typeInfo == SectionItemType::currency) ids.push_back(item->id);
    }
  }

  std::vector<std::string> ids;
};

std::string TimerKey(const MarketItem& offer) {
  return "DiscountTimer:" + offer.id;
}

/// When the offer's timed discount began; none while no timer is stored or it can't be read. A start still
/// ahead would leave more than the discount's whole length: it came from a device date set forward, which
/// older games took while no server time was known, so it counts as none and the discount can start again.
std::optional<DateTime> DiscountStart(const MarketItem& offer) {
  if (!StoredSettings::HasKey(TimerKey(offer))) return std::nullopt;
  const auto start = JsonManager::FromJson<DateTime>(StoredSettings::GetString(TimerKey(offer)));
  if (!start || *start > ServerTimePinger::GetDateTime()) return std::nullopt;
  return start;
}

/// A text that is no price means no discount, rather than a free offer.
bool HasDiscount(const MarketItem& offer) {
  if (offer.costType == CostType::real) return !offer.discountInfo.empty();
  // Zero counts as a discount, so "0" makes the offer free while it is active, and "abc" becomes
  // -1 and is ignored.
  return ParseFloat(offer.discountInfo).value_or(-1) >= 0;
}

Store::Price StorePrice(const std::string& productId) {
  // Without a store or a price the amount is 0, which does not mean free. Check the text against
  // kNoPrice to tell the two apart.
  const Store* store = FindService<Store>();
  const auto price = store ? store->PriceOf(productId) : std::nullopt;
  return price.value_or(Store::Price{0, std::string(kNoPrice)});
}

template <class Predicate>
Offer FindOffer(const MarketplaceItems::OfferList& offers, Predicate matches) {
  // Null entries are skipped, so the predicates may use the offer without a check.
  const auto found =
      std::ranges::find_if(offers, [&](const auto& offer) { return offer && matches(*offer); });
  return found == offers.end() ? nullptr : *found;
}

// The remaining fields, among them itemId, _iconName and itemVariations, keep their local values.
void TakeTerms(MarketItem& offer, const MarketItem& remote) {
  offer.cost = remote.cost;
  offer.costType = remote.costType;
  offer.discountInfo = remote.discountInfo;
  offer.discountTime = remote.discountTime;
  offer.sortID = remote.sortID;
  offer._displayName = remote._displayName;
  offer._description = remote._description;
  offer.action = remote.action;
}

}  // namespace

std::string MarketItem::description() const {
  return _description.empty() ? SectionItemBase::description() : _description;
}

std::string MarketItem::iconName() const {
  return _iconName.empty() ? SectionItemBase::iconName() : _iconName;
}

std::shared_ptr<const SectionItem> MarketItem::ShownItem() const {
  if (!BaseItem()) return nullptr;
  // A copy, because the name and icon are changed below and the catalogue's item must keep its
  // own.
  const auto item = BaseItem()->Clone();
  item->displayName = displayName();
  item->iconName = iconName();
  return item;
}

bool MarketItem::DiscountActivated() const {
  // A timed discount is off until its countdown has started, and also while TimeLeft can't tell.
  // With discountTime 24, it is on 5 hours after the start (19 left) and off after 24 hours (0
  // left).
  return HasDiscount(*this) && (discountTime <= 0 || TimeLeft() > 0);
}

void MarketItem::SetDiscountActivated(bool value) const {
  // The device's date can be set at will, so only the server's time starts a countdown; the badge
  // activates again once it is known.
  if (!value || !ServerTimePinger::TimeKnown() || DiscountStart(*this)) return;
  StoredSettings::SetString(TimerKey(*this), JsonManager::ToJson(ServerTimePinger::GetDateTime()));
  StoredSettings::Flush();
}

double MarketItem::TimeLeft() const {
  if (discountTime <= 0 || !ServerTimePinger::Instance() || StatesBasedActionManager::ConnectionProblems()) {
    return kNoCountdown;
  }
  const auto start = DiscountStart(*this);
  if (!start) return kNoCountdown;
  // Goes on below zero after the end: 24 hours with 26 passed give -2. Compare with 0 rather than
  // with -1 to see whether time is left.
  return discountTime - ToSeconds(ServerTimePinger::GetDateTime() - *start) / kSecondsInHour;
}

float MarketItem::OriginalCost() const {
  return costType == CostType::real ? StorePrice(id).amount : static_cast<float>(cost);
}

float MarketItem::CalculatedCost() const {
  if (!DiscountActivated()) return OriginalCost();
  // Reading the parsed number without a check is allowed here, because an active discount means
  // that HasDiscount has parsed the same text.
  return costType == CostType::real ? StorePrice(discountInfo).amount : *ParseFloat(discountInfo);
}

std::string MarketItem::OriginalCostFormated() const {
  if (costType == CostType::ad) return {};
  return costType == CostType::real ? StorePrice(id).text : std::to_string(cost);
}

std::string MarketItem::CalculatedCostFormated() const {
  // The discount's text is shown as it was written in the data, not formatted from the parsed
  // number.
  if (costType == CostType::ad || !DiscountActivated()) return OriginalCostFormated();
  return costType == CostType::real ? StorePrice(discountInfo).text : discountInfo;
}

std::string MarketItem::CalculatedId() const {
  // Offers paid in other ways keep their id during a discount. A real-money offer changes its id
  // when the discount starts or ends, so don't keep the result for later lookups.
  return costType == CostType::real && DiscountActivated() ? discountInfo : id;
}

// Offers are matched by id and changed in place, so a tile that shares one sees the new terms,
// while a copied MarketItem does not. Remote offers without a local match are ignored, and local
// ones without a remote match stay as they are. The cast throws when the remote data is of another
// type.
void MarketplaceItems::CompareLocalAndRemoteData(const SortedScriptable& remote) {
  const auto& copy = dynamic_cast<const MarketplaceItems&>(remote);
  for (const auto& offer : marketItems) {
    const auto sameId = [&](const MarketItem& other) { return other.id == offer->id; };
    if (const Offer match = FindOffer(copy.marketItems, sameId)) TakeTerms(*offer, *match);
  }
  for (DisposeItemEvent& event : disposeItemEvents) {
    const auto match = std::ranges::find(copy.disposeItemEvents, event.id, &DisposeItemEvent::id);
    if (match == copy.disposeItemEvents.end()) continue;
    // Just the amounts and the timer are taken; which item is spent, and how, stays local.
    event.value = match->value;
    event.startValue = match->startValue;
    event.refreshTimer = match->refreshTimer;
  }
}

MarketplaceItems& MarketplaceItems::Storage() {
  auto* storage = GetStorage<MarketplaceItems>("MarketplaceItems");
  return storage ? *storage : state<EmptyShop>();
}

const std::vector<std::string>& MarketplaceItems::CurrencyItems() {
  return state<CurrencyIds>().ids;
}

Offer MarketplaceItems::GetBaseProduct(std::string_view id) {
  return FindOffer(Items(), [&](const MarketItem& offer) { return offer.id == id; });
}

Offer MarketplaceItems::GetByItemId(std::string_view id) {
  return FindOffer(Items(), [&](const MarketItem& offer) { return offer.itemId == id; });
}

Offer MarketplaceItems::GetProduct(std::string_view id, bool recursive) {
  const auto soldAsId = [&](const MarketItem& offer) { return offer.CalculatedId() == id; };
  // All main offers are searched before any variation, so a main offer wins when both are sold
  // under the same id.
  if (Offer offer = FindOffer(Items(), soldAsId); offer || !recursive) return offer;
  for (const auto& offer : Items()) {
    const auto variation = std::ranges::find_if(offer->itemVariations, soldAsId);
    // Points at the variation but shares ownership of the whole offer, so the variation stays
    // valid for as long as the result is held.
    if (variation != offer->itemVariations.end()) return Offer(offer, &*variation);
  }
  return nullptr;
}

ZV_DESCRIBE(MarketItem, SectionItemBase) {
  ZV_FIELDS(_description, _iconName, buyButtonDescription, costType, cost, discountInfo, discountTime,
            itemVariations);
}

ZV_DESCRIBE(DisposeItemEvent) {
  ZV_FIELDS(id);
  type.Field("itemId", &DisposeItemEvent::itemId).Names("item");
  ZV_FIELDS(updateType, savePriority, checkItemsLeft, value, startValue, refreshTimer);
}

ZV_DESCRIBE(MarketplaceItems, SortedScriptable) {
  ZV_FIELDS(marketItems, disposeItemEvents);
}

}  // namespace zv
