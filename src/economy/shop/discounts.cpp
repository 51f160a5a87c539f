/*
 * Works out how much an offer saves and shows it. DiscountUI fills its texts in Generate() and
 * then watches the offer frame by frame, switching itself off when the price is gone or the time
 * is up. DisableDiscount() only sets flags; the next OnFrame() hides the badge. DiscountGenerator
 * compares two separate offers and sends the results to its events.
 */
#include "economy/shop/discounts.hpp"

#include "backend/clock/server_clock.hpp"
#include "engine/core/describe.hpp"
#include "foundation/ui/text_tools.hpp"

namespace zv {
namespace {

constexpr double kSecondsInHour = 3600;

/// Null when there is no old price to compare with.
std::optional<double> PercentSaved(float oldPrice, float newPrice) {
  if (oldPrice <= 0) return std::nullopt;
  return (double{oldPrice} - newPrice) * 100 / oldPrice;
}

}  // namespace

void DiscountUI::Generate(const Offer& info, Text* defaultPriceText) {
  if (defaultPriceText) defaultPrice = defaultPriceText;
  if (info) localInfo = info;
  if (!localInfo) return Show(false);

  // The offer is told first, so the prices and DiscountActivated() below are read with the flag in
  // place.
  localInfo->SetDiscountActivated(activatedLocal);
  const auto saved = PercentSaved(localInfo->OriginalCost(), localInfo->CalculatedCost());
  const bool active = !discDisabled && saved && localInfo->DiscountActivated();
  Show(active);
  if (!active) return;

  oldPrice->text = RuntimeTextStyleChanging::StrikeThrough(localInfo->OriginalCostFormated());
  if (defaultPrice) defaultPrice->text = localInfo->CalculatedCostFormated();
  // Going from 10 down to 7.5 saves 25, which reads "-25%" with the default prefix.
  percentage->text = prefix + std::to_string(RoundToInt(*saved)) + "%";
  if (timer) countTimer = true;
}

void DiscountUI::Activate() {
  activatedLocal = true;
  Generate(nullptr, nullptr);
}

void DiscountUI::DisableDiscount() {
  disableDirty = discDisabled = true;
  countTimer = false;
}

void DiscountUI::Show(bool active) const {
  for (const auto& renderer : renderers) renderer->SetActive(active);
  onActivate.Invoke(active);
}

void DiscountUI::OnFrame() {
  // Runs once after DisableDiscount(), as the exchange clears the mark; the price text then gets
  // what the offer costs now.
  if (discDisabled && std::exchange(disableDirty, false)) {
    Show(false);
    if (defaultPrice && localInfo) defaultPrice->text = localInfo->CalculatedCostFormated();
  }
  if (!localInfo || discDisabled) return;
  if (localInfo->CalculatedCostFormated() == kNoPrice) return DisableDiscount();
  if (!countTimer) return;

  const double hours = localInfo->TimeLeft();
  if (hours < 0) return DisableDiscount();
  // Half an hour left, 0.5, becomes 1800 seconds.
  timer->text = ServerTimePinger::GenerateDisplayTime(FromSeconds(hours * kSecondsInHour));
}

void DiscountGenerator::Calculate() const {
  const Offer base = MarketplaceItems::GetBaseProduct(baseProductId);
  const Offer discounted = MarketplaceItems::GetProduct(discountProductId, false);
  if (!base || !discounted) return;
  onOldPriceUpdate.Invoke({RuntimeTextStyleChanging::StrikeThrough(base->OriginalCostFormated())});
  onNewPriceUpdate.Invoke({discounted->OriginalCostFormated()});
  const double saved = PercentSaved(base->OriginalCost(), discounted->OriginalCost()).value_or(0);
  // Rounded up, unlike the badge: going from 8 down to 5.5 saves 31.25, which is sent as 32. A
  // base price of 0 sends 0.
  onDiscountPercentageCalculated.Invoke({static_cast<float>(std::ceil(saved))});
}

ZV_DESCRIBE(DiscountUI, Component) {
  ZV_FIELDS(prefix, renderers, onActivate, oldPrice, percentage, timer, defaultPrice, activatedLocal);
  ZV_OPERATIONS(TryGenerate, Activate, DisableDiscount);
}

ZV_DESCRIBE(DiscountGenerator, Component) {
  ZV_FIELDS(baseProductId, discountProductId, onOldPriceUpdate, onNewPriceUpdate,
            onDiscountPercentageCalculated);
  ZV_OPERATIONS(Calculate);
}

}  // namespace zv
